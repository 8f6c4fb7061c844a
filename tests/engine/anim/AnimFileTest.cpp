// Controllers and clips from files: an Animator set up in a scene plays them, objects share one
// parsed controller, and a file changed on disk is read again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AnimTestSupport.h"
#include "engine/anim/AnimLibrary.h"

using namespace eng;
using testing_support::AnimFixture;
using testing_support::AnimListener;
using Calls = std::vector<std::string>;

namespace {

constexpr double kDt = 0.125;

const char* kWaverScene = R"({"objects": [
  {"name": "Left", "components": [{"type": "AnimListener"},
     {"type": "Animator", "controller": "anim/controllers/waver.json"}],
   "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]},
  {"name": "Right", "components": [{"type": "Animator", "controller": "anim/controllers/waver.json"}],
   "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]}]})";

class AnimFileTest : public AnimFixture {};

}  // namespace

TEST_F(AnimFileTest, ASceneAnimatorPlaysItsControllerFile) {
  spawn(kWaverScene);
  auto& a = *object("Left").getComponent<Animator>();
  EXPECT_EQ(a.currentState(), "Rest");
  a.setTrigger("Wave");
  frames(1, kDt);
  EXPECT_EQ(a.nextState(), "Waving");
  frames(3, kDt);  // Waving 0.5 s in, the fade done at 0.25
  EXPECT_EQ(a.currentState(), "Waving");
  EXPECT_NEAR(object("Left/Arm").transform().localEulerAngles().z, 60, 1e-3);
  EXPECT_NEAR(object("Left/Arm/Hand").transform().localPosition().y, 0.1, 1e-5);
  frames(8, kDt);
  EXPECT_EQ(a.currentState(), "Rest");
  auto& l = *object("Left").getComponent<AnimListener>();
  EXPECT_EQ(l.heard, (Calls{"Mark(wave)", "Mark(done)"}));
  EXPECT_EQ(l.at, (std::vector<double>{0.5, 1.0}));
  // Back at rest, the hand fades home to where the scene put it.
  EXPECT_NEAR(object("Left/Arm/Hand").transform().localPosition().y, 0, 1e-5);
}

TEST_F(AnimFileTest, ObjectsShareOneParsedControllerAndItsClips) {
  spawn(kWaverScene);
  const AnimController* left = object("Left").getComponent<Animator>()->controllerData();
  const AnimController* right = object("Right").getComponent<Animator>()->controllerData();
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left, right);
  auto clip = AnimLibrary::clip(world().contentDir(), "anim/clips/wave.json");
  EXPECT_EQ(left->states()[1].clip, clip);
}

TEST_F(AnimFileTest, AFileChangedOnDiskIsReadAgain) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(WS_BINARY_DIR) / "anim-file-test";
  fs::create_directories(dir / "anim");
  auto write = [&](const char* name, const std::string& text, int age) {
    { std::ofstream(dir / "anim" / name) << text; }
    // Explicit stamps: a rewrite within the file system's clock tick still reads as changed.
    fs::last_write_time(dir / "anim" / name, fs::file_time_type::clock::now() - std::chrono::hours(age));
  };
  auto clipOf = [](int length) { return "{\"length\": " + std::to_string(length) + "}"; };
  write("c.json", R"({"default": "S", "states": [{"name": "S", "clip": "anim/k.json"}]})", 3);
  write("k.json", clipOf(1), 3);
  auto first = AnimLibrary::controller(dir.string(), "anim/c.json");
  EXPECT_EQ(AnimLibrary::controller(dir.string(), "anim/c.json"), first);
  write("k.json", clipOf(2), 2);  // only the clip changes
  auto second = AnimLibrary::controller(dir.string(), "anim/c.json");
  EXPECT_NE(second, first);
  EXPECT_FLOAT_EQ(second->states()[0].clip->length(), 2);
  EXPECT_FLOAT_EQ(first->states()[0].clip->length(), 1);  // held data stays as it was
}
