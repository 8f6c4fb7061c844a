// The frame clock: physics steps owed by scaled time, the stall cap, time scale 0.
#include <gtest/gtest.h>

#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::WorldFixture;

namespace {

// Counts its hook calls and notes their order, so a test can compare the physics steps with the
// frames that owed them.
class StepCounter : public Component {
  WS_COMPONENT(StepCounter)
 public:
  int steps = 0, frameHooks = 0, lateHooks = 0;
  float stepDelta = 0;
  std::vector<std::string> order;
  void onPhysicsStep() override {
    ++steps;
    // Read inside a step, deltaTime is the step length of 0.02 s, whatever the length of the frame
    // around it.
    stepDelta = time().deltaTime;
    order.push_back("step");
  }
  void onFrame() override {
    ++frameHooks;
    order.push_back("frame");
  }
  void onLateFrame() override {
    ++lateHooks;
    order.push_back("late");
  }
};
WS_REGISTER(StepCounter) {}

class TimeTest : public WorldFixture {
 protected:
  // Adds a new object and component on each call, so a test calls it once per world and keeps the
  // reference.
  StepCounter& counter() { return world().createObject("C").addComponent<StepCounter>(); }
};

}  // namespace

TEST_F(TimeTest, PhysicsStepsFollowTheScaledClock) {
  struct Case {
    double dt;
    int frames;
    int steps;
  };
  // Each case covers one second, which owes 50 steps. At 0.01 s a step falls due every second
  // frame; at 0.05 s a frame owes 2.5 steps, so the remainder has to carry over.
  const Case cases[] = {{0.02, 50, 50}, {1.0 / 60, 60, 50}, {0.01, 100, 50}, {0.05, 20, 50}};
  for (const auto& c : cases) {
    makeWorld(defaultOptions());
    auto& sc = counter();
    // A frame of length 0 starts the component without moving the clock, so the total stays at one
    // second.
    frames(1, 0);  // start
    frames(c.frames, c.dt);
    EXPECT_EQ(sc.steps, c.steps) << "dt " << c.dt;
    EXPECT_FLOAT_EQ(sc.stepDelta, 0.02f);
    EXPECT_NEAR(world().time().time, 1.0, 1e-6);
  }
}

TEST_F(TimeTest, AStallRunsAtMostAThirdOfASecond) {
  auto& sc = counter();
  frames(1, 0);
  frames(1, 5.0);
  // 0.3333 / 0.02 is 16.67, so 16 whole steps run. The rest of the 5 s is dropped, not caught up
  // later.
  EXPECT_EQ(sc.steps, 16);  // 1/3 s of 0.02 s steps
  EXPECT_NEAR(world().time().time, 1.0 / 3, 1e-6);
}

TEST_F(TimeTest, TimeScaleZeroStopsStepsButNotFrames) {
  auto& sc = counter();
  frames(1, 0);
  timeScale(0);
  frames(30);
  EXPECT_EQ(sc.steps, 0);
  // The starting frame plus the 30 at time scale 0.
  EXPECT_EQ(sc.frameHooks, 31);
  EXPECT_EQ(world().time().time, 0);
  EXPECT_NEAR(world().time().realTime, 0.5, 1e-6);
  timeScale(0.5f);
  frames(60);
  // 60 frames of 1/60 s at half scale are 0.5 s of scaled time, or 25 steps.
  EXPECT_EQ(sc.steps, 25);
}

TEST_F(TimeTest, HooksRunInFrameOrder) {
  auto& sc = counter();
  frames(1, 0);
  sc.order.clear();
  frames(1, 0.02);
  EXPECT_EQ(sc.order, (std::vector<std::string>{"step", "frame", "late"}));
}

TEST(RandomTest, SeededRangesAreInclusiveAndRepeat) {
  Random a(7), b(7);
  bool sawLo = false, sawHi = false;
  for (int i = 0; i < 2000; ++i) {
    // Both generators must draw in the same order, an int and then a float per round, or their
    // sequences part.
    int v = a.range(1, 4);
    EXPECT_EQ(v, b.range(1, 4));
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 4);
    sawLo |= v == 1;
    sawHi |= v == 4;
    float f = a.range(2.0f, 3.0f);
    EXPECT_EQ(f, b.range(2.0f, 3.0f));
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
  }
  EXPECT_TRUE(sawLo && sawHi);
}

// An advert holds the clock as a phone suspends the app under it: no scaled time, no focus
// hook, the time scale the game set (0.5 here) kept; overlapping holds release in any order.
class FocusSpy : public Component {
  WS_COMPONENT(FocusSpy)
 public:
  int focusCalls = 0;
  void onFocusPause(bool) override { ++focusCalls; }
};
WS_REGISTER(FocusSpy) {}

TEST_F(TimeTest, AClockHoldStopsScaledTimeWithoutFocusPauseOrTimeScale) {
  auto& sc = counter();
  auto& spy = sc.gameObject().addComponent<FocusSpy>();
  timeScale(0.5f);
  frames(1, 0);
  // Holds are counted: after two of them the single resume below leaves the clock stopped. Real
  // time runs on, 60 frames of 0.02 s making 1.2 s.
  world().suspendGameClock();
  world().suspendGameClock();
  frames(30, 0.02);
  world().resumeGameClock();
  frames(30, 0.02);
  EXPECT_EQ(sc.steps, 0);
  EXPECT_EQ(world().time().time, 0);
  EXPECT_TRUE(world().gameClockSuspended());
  EXPECT_NEAR(world().time().realTime, 1.2, 1e-9);
  world().resumeGameClock();
  EXPECT_FALSE(world().gameClockSuspended());
  world().resumeGameClock();  // one release too many must not weaken the next hold
  world().suspendGameClock();
  EXPECT_TRUE(world().gameClockSuspended());
  world().resumeGameClock();
  frames(10, 0.02);
  // 10 frames of 0.02 s at the kept scale of 0.5 make 0.1 s, or 5 steps.
  EXPECT_EQ(sc.steps, 5);
  EXPECT_EQ(world().time().timeScale, 0.5f);
  EXPECT_EQ(spy.focusCalls, 0);
  EXPECT_FALSE(world().focusPaused());
}

TEST_F(TimeTest, LostFocusHoldsTheGameClockButKeepsTheTimeScale) {
  auto& sc = counter();
  frames(1, 0);
  world().setFocusPaused(true);
  frames(30);
  EXPECT_EQ(sc.steps, 0);
  EXPECT_EQ(world().time().timeScale, 1);
  EXPECT_EQ(world().time().time, 0);
  world().setFocusPaused(false);
  frames(3, 0.02);
  // Three frames give three steps, so the time spent without focus is not owed afterwards.
  EXPECT_EQ(sc.steps, 3);
}
