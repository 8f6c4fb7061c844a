// Switching a controller off and on, and the scaled clock: disabled or at time scale 0 nothing
// moves and no event fires; enabled again it restarts in its default state, parameters kept.
#include <gtest/gtest.h>

#include <functional>

#include "AnimTestSupport.h"
#include "engine/anim/AnimSystem.h"

using namespace eng;
using testing_support::AnimFixture;

namespace {

// An eighth of a second is exact in binary, so state times add up without rounding and can be
// compared exactly. The ping times fall on whole frames: 0.25 is two steps, 0.75 is six.
constexpr double kDt = 0.125;

// Idle sweeps the arm along x and pings every half second; Flying moves to Fly.
const char* kSweep = R"({
  "parameters": [{"name": "Flying", "type": "bool"}, {"name": "Jump", "type": "trigger"}],
  "default": "Idle",
  "states": [
    {"name": "Idle", "clip": {"length": 1, "loop": true,
      "parts": {"Arm": {"position": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}},
      "events": [{"time": 0.25, "op": "Ping"}, {"time": 0.75, "op": "Ping"}]}},
    {"name": "Fly", "clip": {"length": 1, "loop": true, "parts": {"Arm": {"position": [[0, [0, 5, 0]]]}}}},
    {"name": "Jump", "clip": {"length": 1}}],
  "transitions": [
    {"from": "Idle", "to": "Fly", "when": [{"bool": "Flying", "is": true}]},
    {"from": "Idle", "to": "Jump", "when": [{"trigger": "Jump"}]}]})";

class AnimEnableTest : public AnimFixture {};

}  // namespace

// Each case stops the controller by another route and must leave it frozen in the same way: same
// pose, same state time, no new event.
TEST_F(AnimEnableTest, StoppedControllersNeitherMoveNorFireEvents) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> stop;
  };
  const Case cases[] = {
      {"component disabled", [](Animator& a) { a.setEnabled(false); }},
      {"object deactivated", [](Animator& a) { a.gameObject().setActive(false); }},
      {"time scale 0", [](Animator& a) { a.world().setTimeScale(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world with the same options per case keeps an earlier Rig, or a changed time scale,
    // out of the next one.
    makeWorld(world().options());
    Animator& a = rig(kSweep);
    frames(2, kDt);
    const Vec3 before = part("Arm").localPosition();
    const double stateTime = a.stateTime();
    const size_t pings = listener().heard.size();
    ASSERT_EQ(pings, 1u);
    c.stop(a);
    // The trigger is set after the stop on purpose. Idle has a transition on Jump, so a single
    // update in the frames below would leave Idle and fail the state check.
    a.setTrigger("Jump");
    frames(16, kDt);
    EXPECT_EQ(part("Arm").localPosition(), before);
    EXPECT_EQ(listener().heard.size(), pings);
    EXPECT_EQ(a.stateTime(), stateTime);
    EXPECT_EQ(a.currentState(), "Idle");
  }
}

TEST_F(AnimEnableTest, TimeScaleZeroResumesWhereItStood) {
  Animator& a = rig(kSweep);
  frames(2, kDt);
  timeScale(0);
  // These five frames add nothing to the state time. Two frames before and one after give 0.375 s,
  // and since the arm sweeps one unit per second, x is 0.375 too.
  frames(5, kDt);
  timeScale(1);
  frames(1, kDt);
  EXPECT_DOUBLE_EQ(a.stateTime(), 3 * kDt);
  EXPECT_NEAR(part("Arm").localPosition().x, 3 * kDt, 1e-5);
}

TEST_F(AnimEnableTest, HalfTimeScalePlaysAtHalfSpeed) {
  Animator& a = rig(kSweep);
  timeScale(0.5f);
  // Four frames of 0.125 s at half scale make 0.25 s of state time.
  frames(4, kDt);
  EXPECT_DOUBLE_EQ(a.stateTime(), 0.25);
}

TEST_F(AnimEnableTest, ReEnablingRestartsInTheDefaultStateWithParametersKept) {
  struct Case {
    const char* what;
    std::function<void(Animator&, bool)> set;
  };
  const Case cases[] = {
      {"component", [](Animator& a, bool on) { a.setEnabled(on); }},
      {"object", [](Animator& a, bool on) { a.gameObject().setActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeWorld(world().options());
    Animator& a = rig(kSweep);
    a.setBool("Flying", true);
    frames(3, kDt);
    ASSERT_EQ(a.currentState(), "Fly");
    c.set(a, false);
    frames(2, kDt);
    c.set(a, true);
    // Checked before another frame runs, so the restart has to happen in the enabling call itself.
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_DOUBLE_EQ(a.stateTime(), 0);
    EXPECT_TRUE(a.getBool("Flying"));
    frames(1, kDt);
    EXPECT_EQ(a.currentState(), "Fly");  // the kept bool takes it straight back
  }
}

TEST_F(AnimEnableTest, ReEnabledEventsStartAgainFromTheTop) {
  Animator& a = rig(kSweep);
  frames(2, kDt);  // first ping at 0.25
  a.setEnabled(false);
  // The world clock runs on while the animator is off: 0.25 + 0.5 + 0.25 puts the second ping at
  // 1.0. Had the state resumed at 0.25, two more frames would only reach 0.5, short of the ping at
  // 0.75.
  frames(4, kDt);
  a.setEnabled(true);
  frames(2, kDt);
  EXPECT_EQ(listener().heard.size(), 2u);
  EXPECT_DOUBLE_EQ(listener().at.back(), 1.0);  // 0.25 s after re-enabling
}

TEST_F(AnimEnableTest, TheSystemUpdatesOnlyEnabledAnimators) {
  auto* system = world().system<AnimSystem>();
  ASSERT_NE(system, nullptr);
  Animator& a = rig(kSweep);
  EXPECT_EQ(system->animatorCount(), 1u);
  a.setEnabled(false);
  EXPECT_EQ(system->animatorCount(), 0u);
  // Enabled again first, so that the final count of zero comes from the destruction and not from
  // the earlier disabling. The reference must not be used after the destroy.
  a.setEnabled(true);
  world().destroy(a.gameObject());
  frames(1, kDt);
  EXPECT_EQ(system->animatorCount(), 0u);
}
