// Keys read in the physics step see a press made since the previous step exactly once, at
// frame rates above and below the step rate; frame hooks see it in exactly one frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::WorldFixture;

namespace {

class KeyWatcher : public Component {
  WS_COMPONENT(KeyWatcher)
 public:
  std::vector<long long> stepsSeen;   // physics step index of each press seen in a step
  std::vector<long long> framesSeen;  // frame index of each press seen in a frame hook
  int releasesInSteps = 0;
  void onPhysicsStep() override {
    InputSystem* in = world().system<InputSystem>();
    if (in->getKeyDown(Key::Space)) stepsSeen.push_back(time().physicsStepCount);
    if (in->getKeyUp(Key::Space)) ++releasesInSteps;
  }
  void onFrame() override {
    if (world().system<InputSystem>()->getKeyDown(Key::Space))
      framesSeen.push_back(time().frameCount);
  }
};
WS_REGISTER(KeyWatcher) {}

struct LatchCase {
  int fps;
  int framesHeld;  // 0: pressed and released before the same frame
};

class KeyLatchTest : public WorldFixture, public ::testing::WithParamInterface<LatchCase> {};

TEST_P(KeyLatchTest, APressIsSeenInExactlyOneStepAndOneFrame) {
  const LatchCase c = GetParam();
  const double dt = 1.0 / c.fps;
  KeyWatcher& w = world().createObject("W").addComponent<KeyWatcher>();
  InputSystem& in = *world().system<InputSystem>();
  frames(7, dt);  // land somewhere between two steps
  const long long firstStepAfter = world().time().physicsStepCount;
  const long long pressFrame = world().time().frameCount;
  in.injectKey(Key::Space, true);
  if (c.framesHeld == 0) in.injectKey(Key::Space, false);
  frames(c.framesHeld, dt);
  if (c.framesHeld > 0) in.injectKey(Key::Space, false);
  frames(c.fps, dt);  // a second of frames

  ASSERT_EQ(w.stepsSeen.size(), 1u);
  EXPECT_EQ(w.stepsSeen[0], firstStepAfter);
  EXPECT_EQ(w.framesSeen, std::vector<long long>{pressFrame});
  EXPECT_EQ(w.releasesInSteps, 1);
  EXPECT_FALSE(in.getKey(Key::Space));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, KeyLatchTest,
                         ::testing::Values(LatchCase{30, 0}, LatchCase{30, 3}, LatchCase{60, 0},
                                           LatchCase{60, 2}, LatchCase{240, 0},
                                           LatchCase{240, 1}, LatchCase{240, 9}),
                         [](const auto& info) {
                           return std::to_string(info.param.fps) + "fps_held" +
                                  std::to_string(info.param.framesHeld);
                         });

TEST_F(KeyLatchTest, APressDuringTimeScaleZeroWaitsForTheNextStep) {
  KeyWatcher& w = world().createObject("W").addComponent<KeyWatcher>();
  timeScale(0);
  world().system<InputSystem>()->injectKey(Key::Space, true);
  frames(10);
  EXPECT_TRUE(w.stepsSeen.empty());
  EXPECT_EQ(w.framesSeen.size(), 1u);
  timeScale(1);
  frames(10);
  EXPECT_EQ(w.stepsSeen.size(), 1u);
}

TEST_F(KeyLatchTest, BackKeyIsEscapeAndHeldKeysStayHeld) {
  InputSystem& in = *world().system<InputSystem>();
  in.injectKey(Key::Escape, true);
  in.injectKey(Key::LeftCtrl, true);
  frames(1);
  EXPECT_TRUE(in.backPressed());
  frames(1);
  EXPECT_FALSE(in.backPressed());
  EXPECT_TRUE(in.getKey(Key::Escape));
  EXPECT_TRUE(in.getKey(Key::LeftCtrl));
  EXPECT_FALSE(in.getKey(Key::B));
}

// One press of back is acted on by one taker; the next press is taken again.
TEST_F(KeyLatchTest, BackPressIsTakenOncePerPress) {
  InputSystem& in = *world().system<InputSystem>();
  in.injectKey(Key::Escape, true);
  frames(1);
  EXPECT_TRUE(in.takeBackPress());
  EXPECT_FALSE(in.takeBackPress());
  EXPECT_TRUE(in.backPressTaken());
  frames(1);
  EXPECT_FALSE(in.takeBackPress());  // still held, not pressed again
  EXPECT_FALSE(in.backPressTaken());
  in.injectKey(Key::Escape, false);
  in.injectKey(Key::Escape, true);
  frames(1);
  EXPECT_TRUE(in.takeBackPress());
}

TEST_F(KeyLatchTest, PageKeysStayHeldUntilEveryHolderReleases) {
  InputSystem& in = *world().system<InputSystem>();
  int popUp = 0, panel = 0;
  in.holdPageKeys(&popUp, true);
  in.holdPageKeys(&panel, true);
  in.holdPageKeys(&popUp, true);  // holding twice is one hold
  in.holdPageKeys(&popUp, false);
  EXPECT_TRUE(in.pageKeysHeld());
  in.holdPageKeys(&panel, false);
  EXPECT_FALSE(in.pageKeysHeld());
}

}  // namespace
