// The feel of speed on the test course, reached as a player reaches it: the view opens a few
// degrees on a boost and in a steep dive, eased in and out, and never jumps at the cut to the
// stunt view or at a continue; the wind streaks follow the speed; the view shakes lightly close
// to the ground, not at all high above it or while paused, the same way for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenStreaks.h"
#include "game/LevelFixture.h"
#include "game/flight/SpeedFeel.h"
#include "game/flight/SpeedFeelTuning.h"
#include "game/flight/Virtualjoystick.h"
#include "game/level/Watchvideotoresume.h"

using namespace game;
using testing_support::kBoost;
using testing_support::kPause;
using testing_support::kStunt;
using testing_support::LevelFixture;
using T = game::SpeedFeelTuning;

namespace {

// The most the field of view may change in one frame (1/60 s) without reading as a jump.
constexpr float kMaxStepDegrees = 0.5f;

class SpeedFeelTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    ASSERT_TRUE(loadLevel(1));
    untilControls();
    physicsSteps(200);  // up to cruising speed, in the glide
    base = fov();
  }
  float fov() { return cam().cameraComponent()->fieldOfView; }
  SpeedFeel& feel() { return *cam().gameObject().getComponent<SpeedFeel>(); }
  float streaks() { return eng::ScreenStreaks::of(world())->strength(); }
  void holdStick(float x, float z) { ui()._virtualjoystickobj->inputvector = {x, 0, z}; }
  // A boost of about `seconds` (the meter's fill decides its length).
  void boost(float seconds) {
    flyer().Boosterincrementvalue = std::max(0.0f, (seconds - 1) * 10);
    physicsSteps(1);
    tap(kBoost);
    ASSERT_TRUE(flyer().Isbooster);
  }
  // The field of view over `n` frames, one entry a frame.
  std::vector<float> watchFov(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
      frames(1);
      out.push_back(fov());
    }
    return out;
  }
  static float largestStep(float from, const std::vector<float>& v) {
    float step = 0;
    for (float x : v) {
      step = std::max(step, std::abs(x - from));
      from = x;
    }
    return step;
  }
  // Flies the flyer 15 m over the ground at cruising speed and gathers the shake of a few frames.
  std::vector<CameraShake::Offset> shakeNearTheGround(int n) {
    eng::Vec3 p = flyer().transform().position();
    flyer().transform().setPosition({p.x, 15, p.z});
    std::vector<CameraShake::Offset> out;
    for (int i = 0; i < n; ++i) {
      frames(1);
      out.push_back(feel().shakeOffset());
    }
    return out;
  }
  float base = 0;
};

TEST_F(SpeedFeelTest, ABoostOpensTheViewEasedInAndOutAndItComesBack) {
  EXPECT_FLOAT_EQ(feel().fovKick(), 0) << "no kick in the glide";
  boost(3);
  const std::vector<float> rise = watchFov(90);
  // Eased in: the first frames move little next to the fastest ones.
  const float first = rise[0] - base;
  const float fastest = largestStep(base, rise);
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 0.5f * fastest);
  EXPECT_LT(fastest, kMaxStepDegrees);
  for (size_t i = 1; i < rise.size(); ++i) ASSERT_GE(rise[i], rise[i - 1] - 1e-4f) << "frame " << i;
  EXPECT_GT(rise.back(), base + 0.9f * T::kBoostKick);
  EXPECT_LE(rise.back(), base + T::kBoostKick + 1e-3f) << "no overshoot";
  // The boost ends and the view settles back on its own field of view, never below it.
  seconds(1.6);
  ASSERT_FALSE(flyer().Isbooster);
  const float ending = fov();
  const std::vector<float> fall = watchFov(240);
  EXPECT_LT(largestStep(ending, fall), kMaxStepDegrees);
  for (float f : fall) ASSERT_GE(f, base - 1e-3f);
  EXPECT_NEAR(fall.back(), base, 0.05f);
}

TEST_F(SpeedFeelTest, ASteepDiveOpensTheViewAndPullingOutClosesIt) {
  flyer().transform().setPosition({0, 4000, 0});  // room for a long dive
  holdStick(0, 1);
  const std::vector<float> dive = watchFov(150);
  EXPECT_GT(flyer().val, T::kDiveKickFull);
  EXPECT_GT(dive.back(), base + 0.9f * T::kDiveKick);
  EXPECT_LE(dive.back(), base + T::kDiveKick + 1e-3f);
  EXPECT_LT(largestStep(base, dive), kMaxStepDegrees);
  holdStick(0, 0);
  const std::vector<float> pullOut = watchFov(360);
  EXPECT_LT(largestStep(dive.back(), pullOut), kMaxStepDegrees);
  EXPECT_NEAR(pullOut.back(), base, 0.05f);
}

TEST_F(SpeedFeelTest, TheViewNeverJumpsAtTheCutToTheStuntViewOrAtAContinue) {
  sensor().onTriggerEnter(colliderOf("Savepoint 1"));
  boost(6);
  seconds(1.5);
  ASSERT_GT(fov(), base + 0.5f * T::kBoostKick);
  float before = fov();
  sensor().onTriggerEnter(colliderOf("Stunt ring 1"));
  tap(kStunt);
  ASSERT_TRUE(flyer().Isstuntnow);
  EXPECT_LT(largestStep(before, watchFov(60)), kMaxStepDegrees) << "through the cut to the stunt view";
  // A crash while the view is open, then a continue from the save point.
  before = fov();
  sensor().onTriggerEnter(colliderOf("Rock tower"));
  ASSERT_TRUE(flyer().Isstop);
  std::vector<float> crash = watchFov(126);
  ASSERT_TRUE(shown(ui()._watchvideoset));
  EXPECT_LT(largestStep(before, crash), kMaxStepDegrees) << "through the crash";
  before = fov();
  offer().Resumenow();
  std::vector<float> resumed = watchFov(300);
  EXPECT_LT(largestStep(before, resumed), kMaxStepDegrees) << "through the continue";
  EXPECT_NEAR(resumed.back(), base, 0.05f);
}

TEST_F(SpeedFeelTest, WindStreaksFollowTheSpeed) {
  const float cruise = eng::magnitude(flyer().thisobj->velocity());
  const float atCruise = (cruise - T::kStreakFromSpeed) / (T::kStreakFullSpeed - T::kStreakFromSpeed);
  seconds(1);
  EXPECT_NEAR(feel().streakStrength(), atCruise, 0.02f);
  EXPECT_EQ(streaks(), feel().streakStrength()) << "what the screen shows";
  boost(4);
  seconds(2.5);
  const float boosted = eng::magnitude(flyer().thisobj->velocity());
  ASSERT_GT(boosted, cruise * 1.3f);
  EXPECT_GT(streaks(), atCruise + 0.25f);
  EXPECT_NEAR(streaks(), std::min(1.0f, (boosted - T::kStreakFromSpeed) / (T::kStreakFullSpeed - T::kStreakFromSpeed)), 0.05f);
  // A crash stops the flight: the streaks fade out, not cut off.
  sensor().onTriggerEnter(colliderOf("Rock tower"));
  frames(1);
  EXPECT_GT(streaks(), 0.5f);
  seconds(2);
  EXPECT_EQ(streaks(), 0);
}

TEST_F(SpeedFeelTest, NoShakeHighAboveTheGround) {
  ASSERT_GT(flyer().transform().position().y, 2 * T::kShakeRange);
  for (int i = 0; i < 60; ++i) {
    frames(1);
    ASSERT_EQ(feel().shakeAmount(), 0) << "frame " << i;
    ASSERT_EQ(cam().cameraComponent()->viewShift(), eng::Vec3(0)) << "frame " << i;
  }
}

TEST_F(SpeedFeelTest, ALightShakeCloseToTheGroundThatLeavesTheCameraItself) {
  const std::vector<CameraShake::Offset> shake = shakeNearTheGround(20);
  ASSERT_FALSE(flyer().Isstop);
  EXPECT_GT(feel().shakeAmount(), 0.3f);
  EXPECT_LE(feel().shakeAmount(), 1);
  bool moved = false;
  for (size_t i = 0; i < shake.size(); ++i) {
    for (int a = 0; a < 3; ++a) {
      ASSERT_LE(std::abs(shake[i].shift[a]), T::kShakeShift) << "frame " << i;
      ASSERT_LE(std::abs(shake[i].turn[a]), T::kShakeTurn) << "frame " << i;
    }
    if (i > 0 && shake[i].turn != shake[i - 1].turn) moved = true;
  }
  EXPECT_TRUE(moved);
  EXPECT_GT(glm::length(shake.back().turn), 0);
  EXPECT_EQ(cam().cameraComponent()->viewShift(), shake.back().shift);
  // Followed, not built on: the chase camera's own pose holds none of it.
  EXPECT_EQ(cam().cameraComponent()->viewTurn(), eng::fromEuler(shake.back().turn));
}

TEST_F(SpeedFeelTest, NoShakeWhilePaused) {
  shakeNearTheGround(12);
  ASSERT_GT(feel().shakeAmount(), 0);
  tap(kPause);
  ASSERT_EQ(world().time().timeScale, 0);
  frames(3);
  EXPECT_EQ(feel().shakeAmount(), 0);
  EXPECT_EQ(cam().cameraComponent()->viewShift(), eng::Vec3(0));
  EXPECT_EQ(cam().cameraComponent()->viewTurn(), eng::kIdentity);
}

TEST_F(SpeedFeelTest, TheSameSeedShakesTheSameWay) {
  auto run = [this](std::uint64_t seed) {
    resetClassWideValues();
    game::Menupage::Initializedatanow();
    eng::WorldOptions o = defaultOptions();
    o.contentDir = WS_CONTENT_DIR;
    o.seed = seed;
    makeWorld(o);
    game::Menupage::Levelselected = 1;
    EXPECT_TRUE(world().loadSceneNow("Testcourse"));
    frames(1, 0);
    untilControls();
    physicsSteps(200);
    std::vector<eng::Vec3> turns;
    for (const auto& s : shakeNearTheGround(15)) turns.push_back(s.turn);
    return turns;
  };
  const auto first = run(7), again = run(7), other = run(8);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

}  // namespace
