// A rag-doll: limb bodies joined by cone-twist and hinge joints under a character. Switched off
// (kinematic, no gravity, colliders off) the limbs follow their transforms, moved by hand or by
// an animation; switched on they fall, tumble on the ground and come to rest.
#include <gtest/gtest.h>

#include <map>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/SphereCollider.h"

using namespace eng;
using physics_test::PhysicsFixture;

namespace {

// Stands in for an animation: turns a part a little every frame.
class Waver : public Component {
  WS_COMPONENT(Waver)
 public:
  void onFrame() override {
    transform().setLocalRotation(transform().localRotation() * angleAxis(2, kForward));
  }
};
WS_REGISTER(Waver) {}

struct Limb {
  const char* name;
  const char* parent;  // "" for the pelvis, under the character root
  Vec3 local;          // position under the parent
  int axis;            // capsule direction; -1 for a sphere
  float radius, height;
  JointType joint;
  Vec3 anchor, jointAxis;
};

constexpr int kX = CapsuleCollider::X, kY = CapsuleCollider::Y, kBall = -1;
constexpr JointType kCone = JointType::ConeTwist, kHinge = JointType::Hinge;

// clang-format off
const Limb kLimbs[] = {
  // name     parent          local              shape  r      h      joint  anchor           axis
  {"Pelvis", "",             {0, 0, 0},          kX,   0.15f, 0.45f, kCone,  {},              {1, 0, 0}},
  {"Spine",  "Pelvis",       {0, 0.45f, 0},      kY,   0.15f, 0.5f,  kCone,  {0, -0.25f, 0},  {0, 1, 0}},
  {"Head",   "Pelvis/Spine", {0, 0.45f, 0},      kBall, 0.14f, 0,    kCone,  {0, -0.2f, 0},   {0, 1, 0}},
  {"ArmL",   "Pelvis/Spine", {-0.42f, 0.15f, 0}, kX,   0.07f, 0.5f,  kCone,  {0.25f, 0, 0},   {-1, 0, 0}},
  {"ArmR",   "Pelvis/Spine", {0.42f, 0.15f, 0},  kX,   0.07f, 0.5f,  kCone,  {-0.25f, 0, 0},  {1, 0, 0}},
  {"LegL",   "Pelvis",       {-0.12f, -0.5f, 0}, kY,   0.08f, 0.7f,  kCone,  {0, 0.35f, 0},   {0, -1, 0}},
  {"LegR",   "Pelvis",       {0.12f, -0.5f, 0},  kY,   0.08f, 0.7f,  kCone,  {0, 0.35f, 0},   {0, -1, 0}},
  {"ShinL",  "Pelvis/LegL",  {0, -0.7f, 0},      kY,   0.07f, 0.7f,  kHinge, {0, 0.35f, 0},   {1, 0, 0}},
  {"ShinR",  "Pelvis/LegR",  {0, -0.7f, 0},      kY,   0.07f, 0.7f,  kHinge, {0, 0.35f, 0},   {1, 0, 0}},
};
// clang-format on

class RagdollTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    ground();
    hero = &make("Hero", {0, 1.6f, 0});
    for (const Limb& l : kLimbs) addLimb(l);
    ragdoll(false);
    steps(1);
  }

  void addLimb(const Limb& l) {
    GameObject& parent = *l.parent ? object(std::string("Hero/") + l.parent) : *hero;
    GameObject& g = world().createObject(l.name, &parent);
    g.transform().setLocalPosition(l.local);
    g.setLayer(8);
    Collider* c = nullptr;
    if (l.axis < 0) {
      auto& s = g.addComponent<SphereCollider>();
      s.setRadius(l.radius);
      c = &s;
    } else {
      auto& cap = g.addComponent<CapsuleCollider>();
      cap.setDirection(l.axis);
      cap.setRadius(l.radius);
      cap.setHeight(l.height);
      c = &cap;
    }
    Rigidbody& rb = g.addComponent<Rigidbody>();
    rb.setMass(l.axis < 0 ? 4 : 6);
    rb.setAngularDrag(1);  // limbs settle in a few seconds instead of creeping for long
    if (*l.parent) {
      auto& j = g.addComponent<RagdollJoint>();
      j.jointType = l.joint;
      j.connectedBody = parent.getComponent<Rigidbody>();
      j.anchor = l.anchor;
      j.axis = l.jointAxis;
      j.lowLimit = -120;
      j.highLimit = 0;
      j.rebuild();
    }
    limbs.push_back({&g, &rb, c});
  }

  // The game's switch: gravity and colliders on and kinematic off, or the reverse.
  void ragdoll(bool on) {
    for (auto& l : limbs) {
      l.rb->setKinematic(!on);
      l.rb->setUseGravity(on);
      l.collider->setEnabled(on);
    }
  }

  void expectBodiesOnTheirTransforms() {
    for (auto& l : limbs) {
      EXPECT_LT(glm::distance(l.rb->pose().position, l.obj->transform().position()), 1e-4f)
          << l.obj->name();
      EXPECT_LT(angleBetween(l.rb->pose().rotation, l.obj->transform().rotation()), 0.1f)
          << l.obj->name();
    }
  }

  struct Part {
    GameObject* obj;
    Rigidbody* rb;
    Collider* collider;
  };
  GameObject* hero = nullptr;
  std::vector<Part> limbs;
};

TEST_F(RagdollTest, SwitchedOffTheLimbsFollowThePoseMovedByHand) {
  hero->transform().setPosition({5, 1.6f, 2});
  object("Hero/Pelvis/Spine").transform().setLocalEulerAngles({0, 0, 30});
  steps(1);
  expectBodiesOnTheirTransforms();
  EXPECT_NEAR(object("Hero/Pelvis/Spine/Head").getComponent<Rigidbody>()->pose().position.x,
              5 - 0.225f, 1e-3f);
  steps(30);
  EXPECT_NEAR(hero->transform().position().y, 1.6f, 1e-6f);  // nothing falls
  expectBodiesOnTheirTransforms();
}

TEST_F(RagdollTest, SwitchedOffTheLimbsFollowAnAnimatedPart) {
  GameObject& arm = object("Hero/Pelvis/Spine/ArmL");
  arm.addComponent<Waver>();
  steps(30);  // one step per frame: each step takes the pose the last frame left
  const Rigidbody& rb = *arm.getComponent<Rigidbody>();
  EXPECT_GT(angleBetween(rb.pose().rotation, kIdentity), 50);
  EXPECT_NEAR(angleBetween(rb.pose().rotation, arm.transform().rotation()), 2,
              0.1f);  // one frame behind
  steps(1);
  EXPECT_NEAR(angleBetween(rb.pose().rotation, arm.transform().rotation()), 2, 0.1f);
}

TEST_F(RagdollTest, SwitchedOnItFallsTumblesAndComesToRestOnTheGround) {
  ragdoll(true);
  limbs[1].rb->setVelocity({1.5f, 0, 0.5f});  // a shove at the chest
  std::map<std::string, Vec3> start;
  for (auto& l : limbs) start[l.obj->name()] = l.obj->transform().position();
  steps(500);  // 10 s
  std::map<std::string, Vec3> settled;
  for (auto& l : limbs) settled[l.obj->name()] = l.obj->transform().position();
  steps(50);
  for (auto& l : limbs) {
    const Vec3 p = l.obj->transform().position();
    EXPECT_GT(p.y, 0.04f) << l.obj->name() << " sank into the ground";
    EXPECT_LT(glm::distance(p, settled[l.obj->name()]), 1e-3f) << l.obj->name() << " still moving";
    EXPECT_TRUE(l.rb->isSleeping()) << l.obj->name();
  }
  EXPECT_LT(object("Hero/Pelvis/Spine/Head").transform().position().y, 0.5f);  // it fell over
  EXPECT_GT(std::abs(object("Hero/Pelvis").transform().position().x - start["Pelvis"].x), 0.2f);
  // Joints held: the head stays by the chest.
  EXPECT_LT(glm::distance(object("Hero/Pelvis/Spine/Head").transform().position(),
                          object("Hero/Pelvis/Spine").transform().position()),
            0.7f);
}

TEST_F(RagdollTest, SwitchedBackOffTheFallenLimbsHoldTheirPoseAndFollowAgain) {
  ragdoll(true);
  steps(200);
  ragdoll(false);
  steps(1);
  const Vec3 fallen = object("Hero/Pelvis/Spine/Head").transform().position();
  steps(20);
  EXPECT_LT(glm::distance(object("Hero/Pelvis/Spine/Head").transform().position(), fallen), 1e-4f);
  hero->transform().translate({0, 0, 3}, Space::World);
  steps(1);
  expectBodiesOnTheirTransforms();
  EXPECT_NEAR(object("Hero/Pelvis/Spine/Head").getComponent<Rigidbody>()->pose().position.z,
              fallen.z + 3, 1e-3f);
}

}  // namespace
