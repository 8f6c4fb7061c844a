// Every checkpoint ring and stunt diamond of every level shows its opening where its trigger
// window is: the flyer sees the hole it must fly through, not a halo it passes under.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/LevelFixture.h"

namespace {

using eng::Vec3;

constexpr int kLevels = 20;
constexpr double kMaxTiltDegrees = 2.0;  // between the opening's axis and the window's normal
constexpr float kMaxOffset = 0.5f;       // m between the opening's centre and the window's

const char* const kRingTags[] = {"Checkpoint", "Stunts"};

// The axis along which a box of these edge lengths is thinnest.
Vec3 thinnestAxis(const Vec3& size) {
  Vec3 a = glm::abs(size);
  if (a.x <= a.y && a.x <= a.z) return {1, 0, 0};
  if (a.y <= a.z) return {0, 1, 0};
  return {0, 0, 1};
}

struct Facing {
  Vec3 centre;
  Vec3 normal;  // unit, world space; either sense
};

// A ring's opening: the mesh's own extent is flat across its axis.
Facing openingOf(eng::MeshRenderer& r) {
  const eng::Transform& t = r.gameObject().transform();
  const eng::Bounds b = r.meshData()->bounds();
  Vec3 local = thinnestAxis(b.size() * t.lossyScale());
  return {Vec3(t.localToWorld() * eng::Vec4(b.center(), 1)), glm::normalize(t.transformDirection(local))};
}

// A trigger's window: the box is shallow along the route it faces.
Facing windowOf(eng::BoxCollider& c) {
  const eng::Transform& t = c.gameObject().transform();
  Vec3 local = thinnestAxis(c.size() * t.lossyScale());
  return {Vec3(t.localToWorld() * eng::Vec4(c.center(), 1)), glm::normalize(t.transformDirection(local))};
}

double angleDegrees(const Vec3& a, const Vec3& b) {
  double c = std::fabs(static_cast<double>(glm::dot(a, b)));
  return std::acos(std::min(1.0, c)) * 180.0 / std::numbers::pi;
}

std::vector<eng::GameObject*> ringsOf(eng::World& w, const std::string& tag) {
  std::vector<eng::GameObject*> out;
  for (eng::GameObject* root : w.roots())
    for (auto* c : root->getComponentsInChildren<eng::BoxCollider>(true))
      if (c->isTrigger() && c->gameObject().compareTag(tag)) out.push_back(&c->gameObject());
  return out;
}

class CourseRingContentTest : public testing_support::LevelFixture {};

TEST_F(CourseRingContentTest, EveryRingOpensTowardsTheRouteItsTriggerFaces) {
  for (int n = 1; n <= kLevels; ++n) {
    const std::string scene = "Level" + std::to_string(n) + "_1";
    SCOPED_TRACE(scene);
    ASSERT_TRUE(loadLevel(n, scene.c_str()));
    EXPECT_FALSE(ringsOf(world(), kRingTags[0]).empty());  // every level has checkpoint rings
    for (const char* tag : kRingTags) {
      for (eng::GameObject* ring : ringsOf(world(), tag)) {
        SCOPED_TRACE(ring->path());
        auto meshes = ring->getComponentsInChildren<eng::MeshRenderer>(true);
        ASSERT_EQ(meshes.size(), 1u);
        const Facing window = windowOf(*ring->getComponent<eng::BoxCollider>());
        const Facing opening = openingOf(*meshes[0]);
        EXPECT_LE(angleDegrees(opening.normal, window.normal), kMaxTiltDegrees);
        EXPECT_LE(glm::length(opening.centre - window.centre), kMaxOffset);
      }
    }
  }
}

}  // namespace
