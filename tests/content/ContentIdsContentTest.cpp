// The generated content and the code agree on what they both name: the HUD's control list holds
// each control at the position the code reaches it by, and the layers the code looks up by name
// are the ones the flyer and the course are built on.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Button.h"
#include "game/LevelFixture.h"
#include "game/flight/Virtualjoystick.h"
#include "game/level/ContentIds.h"

namespace {

namespace hud = game::hud;

bool bindsTo(const eng::Button& b, const std::string& op) {
  for (const auto& binding : b.clickBindings)
    if (binding.op == op) return true;
  return false;
}

class ContentIdsContentTest : public testing_support::LevelFixture {
 protected:
  int layerNamed(const char* name) {
    auto n = world().layerNames().find(name);
    if (!n) ADD_FAILURE() << "content/layers.json names no layer " << name;
    return n.value_or(-1);
  }
};

}  // namespace

TEST_F(ContentIdsContentTest, EveryHudControlSitsWhereTheCodeReachesIt) {
  ASSERT_TRUE(loadLevel());
  struct Case {
    std::size_t index;
    const char* path;  // under HUD/Controls
    const char* op;    // the button's operation; nullptr for no button
  } cases[] = {
      {hud::kStick, "Joystick", nullptr},
      {hud::kChute, "Parachute button", "Parachutenow"},
      {hud::kView, "Camera button", "Changecamview"},
      {hud::kBoost, "Boost button", "Boostnow"},
      {hud::kBoosterLabel, "Booster label", nullptr},
      {hud::kTimer, "Timer", nullptr},
      {hud::kCheckpointCounter, "Checkpoint counter", nullptr},
      {hud::kStuntCounter, "Stunt counter", nullptr},
      {hud::kTrack, "Track button", "Changesoundtrack"},
      {hud::kPause, "Pause button", "Pausenow"},
      {hud::kStunt, "Stunt set/Stunt button", "Performstuntnow"},
  };
  ASSERT_EQ(ui().Controls.size(), hud::kControlCount);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(ui().Controls.at(c.index));
    EXPECT_EQ(ui().Controls[c.index]->path(), std::string("HUD/Controls/") + c.path);
    if (!c.op) continue;
    auto* button = ui().Controls[c.index]->getComponent<eng::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(bindsTo(*button, c.op));
  }
  EXPECT_NE(ui().Controls[hud::kStick]->getComponent<game::Virtualjoystick>(), nullptr);
}

TEST_F(ContentIdsContentTest, TheFlyerAndTheCourseAreOnTheLayersTheCodeNames) {
  for (const char* scene : {"Testcourse", "Level1_1"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(loadLevel(1, scene));
    const int flyerLayer = layerNamed(game::layer::kFlyer);
    const int courseLayer = layerNamed(game::layer::kCourse);
    int flyerColliders = 0, courseColliders = 0;
    for (eng::GameObject* root : world().roots()) {
      const bool isFlyer = root == &flyer().gameObject();
      for (auto* c : root->getComponentsInChildren<eng::Collider>(true)) {
        SCOPED_TRACE(c->gameObject().path());
        if (isFlyer) {
          EXPECT_EQ(c->gameObject().layer(), flyerLayer);
          ++flyerColliders;
        } else {
          EXPECT_EQ(c->gameObject().layer(), courseLayer);
          ++courseColliders;
        }
      }
    }
    EXPECT_GT(flyerColliders, 5);  // body, sensors and rag-doll limbs
    EXPECT_GT(courseColliders, 5);
    // The crash sensors set the contacts up by those names when the level starts.
    auto* physics = world().system<eng::PhysicsSystem>();
    ASSERT_NE(physics, nullptr);
    EXPECT_TRUE(physics->getIgnoreLayerCollision(flyerLayer, flyerLayer));
    EXPECT_FALSE(physics->getIgnoreLayerCollision(flyerLayer, courseLayer));
  }
}
