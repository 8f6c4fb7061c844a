// The autopilot proves every level: it flies each of the twenty to the finish headless with
// every ring and stunt the level demands and time to spare, and a recording of its touches
// replays to the same result.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "game/LevelFixture.h"
#include "game/autoplay/Autopilot.h"
#include "game/level/LevelOutcome.h"

using game::LevelOutcome;
using game::UIcontrol;
using testing_support::LevelFixture;

namespace {

constexpr int kLevels = 20;
constexpr double kFrameDt = 1.0 / 60;  // the direct launch's virtual clock
constexpr double kGiveUp = 240;        // seconds of unscaled time

class AutopilotTest : public LevelFixture {
 protected:
  // A fresh program: an empty store and the class-wide values of a first start.
  bool freshLevel(int level) {
    dropWorld();  // the earlier run's world goes before its values are reset
    store = std::make_shared<eng::MemoryStore>();
    eng::Store::install(store);
    resetClassWideValues();
    game::Menupage::Initializedatanow();
    return loadLevel(level, ("Level" + std::to_string(level) + "_1").c_str());
  }
  void addAutopilot() { world().createObject("Autopilot").addComponent<game::Autopilot>(); }
  LevelOutcome flyToTheEnd() {
    LevelOutcome o = LevelOutcome::read(world());
    while (!o.ended() && world().time().realTime < kGiveUp) {
      frames(1, kFrameDt);
      o = LevelOutcome::read(world());
    }
    return o;
  }
};

}  // namespace

// One case per level: the levels run side by side, each within its own time limit.
class AutopilotLevelTest : public AutopilotTest, public testing::WithParamInterface<int> {};

TEST_P(AutopilotLevelTest, FliesTheLevelToTheFinishWithTimeToSpare) {
  const int level = GetParam();
  ASSERT_TRUE(freshLevel(level));
  addAutopilot();
  LevelOutcome o = flyToTheEnd();
  const float limit = UIcontrol::_Timervalue;
  std::printf("level %d: stars %d, time %.2f of %.0f, rings %d/%d, stunts %d/%d, %s\n", level, o.stars,
              static_cast<double>(o.time), static_cast<double>(limit), UIcontrol::Collectedcirclecount,
              UIcontrol::Targetcirclecount, UIcontrol::Collectedstuntcount, UIcontrol::Targetstutncount,
              LevelOutcome::name(o.kind));
  EXPECT_EQ(o.kind, LevelOutcome::Kind::Complete);
  EXPECT_LE(o.time, 0.8f * limit);
  EXPECT_GE(UIcontrol::Collectedcirclecount, UIcontrol::Targetcirclecount);
  EXPECT_GE(UIcontrol::Collectedstuntcount, UIcontrol::Targetstutncount);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AutopilotLevelTest, testing::Range(1, kLevels + 1));

TEST_F(AutopilotTest, ARecordedRunReplaysToTheSameResult) {
  // Named for this process: test runs of other checkouts may share the temporary folder.
  const std::string file = testing::TempDir() + "autopilot_level5_" + std::to_string(::getpid()) + ".rec";
  ASSERT_TRUE(freshLevel(5));
  ASSERT_TRUE(input().startRecording(file));
  addAutopilot();
  const std::string flown = flyToTheEnd().line();
  input().stopRecording();

  ASSERT_TRUE(freshLevel(5));
  ASSERT_TRUE(input().startReplay(file));
  const std::string replayed = flyToTheEnd().line();
  EXPECT_EQ(replayed, flown);
  EXPECT_NE(flown.find("outcome=complete"), std::string::npos) << flown;
  std::remove(file.c_str());
}
