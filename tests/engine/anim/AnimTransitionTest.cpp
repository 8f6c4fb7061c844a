// The state machine: bool and trigger conditions, trigger consumption, triggers no transition
// takes, transitions from any state, exit times and play().
#include <gtest/gtest.h>

#include <functional>

#include "AnimTestSupport.h"

using namespace eng;
using testing_support::AnimFixture;

namespace {

// Idle <-> Fly on the bool Flying; Idle -> Jump on the trigger Jump, back at the end of the
// jump; Fly -> Waving on the trigger Wave (not taken from Idle); any state -> Hurt on Hit.
const char* kLocomotion = R"({
  "parameters": [{"name": "Flying", "type": "bool"}, {"name": "Jump", "type": "trigger"},
                 {"name": "Wave", "type": "trigger"}, {"name": "Hit", "type": "trigger"}],
  "default": "Idle",
  "states": [
    {"name": "Idle", "clip": {"length": 1, "loop": true}},
    {"name": "Fly", "clip": {"length": 1, "loop": true}},
    {"name": "Jump", "clip": {"length": 0.5}},
    {"name": "Waving", "clip": {"length": 1}},
    {"name": "Hurt", "clip": {"length": 0.5}}],
  "transitions": [
    {"from": "Idle", "to": "Fly", "when": [{"bool": "Flying", "is": true}]},
    {"from": "Fly", "to": "Idle", "when": [{"bool": "Flying", "is": false}]},
    {"from": "Idle", "to": "Jump", "when": [{"trigger": "Jump"}]},
    {"from": "Jump", "to": "Idle", "exitTime": 1},
    {"from": "Fly", "to": "Waving", "when": [{"trigger": "Wave"}]},
    {"from": "Waving", "to": "Fly", "exitTime": 1},
    {"from": "any", "to": "Hurt", "when": [{"trigger": "Hit"}]},
    {"from": "Hurt", "to": "Idle", "exitTime": 1}]
})";

constexpr double kDt = 0.125;  // exact in binary: state times land on clip times

class AnimTransitionTest : public AnimFixture {};

// One move of a scenario: run act, let the given number of frames pass, then expect the animator
// to be in the named state.
struct Step {
  std::function<void(Animator&)> act;
  int frames;
  const char* state;
};

// A scenario whose steps run in order on one rig, so each step starts from the state and
// parameters the previous one left.
struct Case {
  const char* what;
  std::vector<Step> steps;
};

// For steps that only let time pass.
auto nothing = [](Animator&) {};
auto flying(bool on) {
  return [on](Animator& a) { a.setBool("Flying", on); };
}
// The closure keeps the pointer, not a copy of the text, so pass string literals or something that
// outlives the steps.
auto trigger(const char* name) {
  return [name](Animator& a) { a.setTrigger(name); };
}

}  // namespace

// The frame that takes a transition also advances the new state, while exit times are tested
// against the time reached by earlier frames. Jump lasts 0.5 s, so its fourth frame reaches the
// end still in Jump and the fifth moves to Idle. In the last case Wave waits through Idle, then
// needs two frames: one into Fly, one into Waving.
TEST_F(AnimTransitionTest, ConditionsMoveBetweenStates) {
  const Case cases[] = {
      {"starts in the default state", {{nothing, 0, "Idle"}, {nothing, 4, "Idle"}}},
      {"bool true", {{flying(true), 1, "Fly"}}},
      {"bool false", {{flying(true), 1, "Fly"}, {flying(false), 1, "Idle"}}},
      {"bool already false stays", {{flying(false), 3, "Idle"}}},
      {"trigger", {{trigger("Jump"), 1, "Jump"}}},
      {"exit time at the end of a once-clip", {{trigger("Jump"), 4, "Jump"}, {nothing, 1, "Idle"}}},
      {"any state from Idle", {{trigger("Hit"), 1, "Hurt"}}},
      {"any state from Fly", {{flying(true), 1, "Fly"}, {trigger("Hit"), 1, "Hurt"}}},
      {"any state from a once-clip midway", {{trigger("Jump"), 2, "Jump"}, {trigger("Hit"), 1, "Hurt"}}},
      {"trigger of another state waits", {{trigger("Wave"), 3, "Idle"}, {flying(true), 1, "Fly"},
                                          {nothing, 1, "Waving"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeWorld(world().options());
    Animator& a = rig(kLocomotion);
    for (const Step& s : c.steps) {
      s.act(a);
      // With zero frames this checks the state straight after the controller is set, before any
      // update.
      frames(s.frames, kDt);
      EXPECT_EQ(a.currentState(), s.state);
    }
  }
}

TEST_F(AnimTransitionTest, ATriggerIsConsumedByTheTransitionItFires) {
  Animator& a = rig(kLocomotion);
  a.setTrigger("Jump");
  EXPECT_TRUE(a.getTrigger("Jump"));
  frames(1, kDt);
  EXPECT_EQ(a.currentState(), "Jump");
  EXPECT_FALSE(a.getTrigger("Jump"));
  // Back in Idle after the jump, an unconsumed trigger would start it again.
  frames(8, kDt);
  // Jump fills the first four frames and Idle the five after them, so Idle has played 0.625 s by
  // now.
  EXPECT_EQ(a.currentState(), "Idle");
  EXPECT_GT(a.stateTime(), 0.4);
}

TEST_F(AnimTransitionTest, ATriggerNoTransitionTakesStaysSetUntilResetOrTaken) {
  Animator& a = rig(kLocomotion);
  a.setTrigger("Wave");  // only Fly takes it
  frames(10, kDt);
  EXPECT_EQ(a.currentState(), "Idle");
  EXPECT_TRUE(a.getTrigger("Wave"));
  // The reset has to come before Flying is set, since Fly would take a Wave that is still pending.
  a.resetTrigger("Wave");
  a.setBool("Flying", true);
  frames(10, kDt);
  EXPECT_EQ(a.currentState(), "Fly");  // reset: not waving
  a.setTrigger("Wave");
  frames(1, kDt);
  EXPECT_EQ(a.currentState(), "Waving");
  EXPECT_FALSE(a.getTrigger("Wave"));
}

TEST_F(AnimTransitionTest, AnAnyStateTransitionDoesNotRestartTheStatePlaying) {
  Animator& a = rig(kLocomotion);
  a.setTrigger("Hit");
  frames(2, kDt);
  ASSERT_EQ(a.currentState(), "Hurt");
  // Hurt is already the target of the any-state transition, so this second Hit finds nothing to
  // take it. Three frames in all keep the state at 0.375 s, below the 0.5 s at which its exit to
  // Idle becomes due.
  a.setTrigger("Hit");
  frames(1, kDt);
  EXPECT_EQ(a.currentState(), "Hurt");
  EXPECT_DOUBLE_EQ(a.stateTime(), 3 * kDt);  // kept running
  EXPECT_TRUE(a.getTrigger("Hit"));          // not taken, so still set
}

TEST_F(AnimTransitionTest, ConditionsAndExitTimeMustBothHold) {
  Animator& a = rig(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "default": "A",
    "states": [{"name": "A", "clip": {"length": 1, "loop": true}}, {"name": "B", "clip": {"length": 1}}],
    "transitions": [{"from": "A", "to": "B", "exitTime": 1.5, "when": [{"trigger": "Go"}]}]})");
  // Exit time is counted in clip lengths and may go past one loop. The trigger holds from the
  // start but has to wait: eleven frames give 1.375, the twelfth reaches 1.5 and the thirteenth
  // takes the transition. The trigger is consumed only then, not when it is first tested.
  a.setTrigger("Go");
  frames(11, kDt);  // 1.375 clip lengths
  EXPECT_EQ(a.currentState(), "A");
  EXPECT_TRUE(a.getTrigger("Go"));
  frames(2, kDt);
  EXPECT_EQ(a.currentState(), "B");
  EXPECT_FALSE(a.getTrigger("Go"));
}

TEST_F(AnimTransitionTest, PlayJumpsToAStateAndEndsACrossFade) {
  Animator& a = rig(R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "default": "A",
    "states": [{"name": "A", "clip": {"length": 1, "loop": true}}, {"name": "B", "clip": {"length": 1, "loop": true}},
               {"name": "C", "clip": {"length": 1}}],
    "transitions": [{"from": "A", "to": "B", "fade": 1, "when": [{"bool": "Go", "is": true}]}]})");
  a.setBool("Go", true);
  // Two frames are a quarter of the one-second fade. Until a fade ends, the current state is still
  // the one being left and the next state is the one coming in.
  frames(2, kDt);
  EXPECT_TRUE(a.isInTransition());
  EXPECT_EQ(a.currentState(), "A");
  EXPECT_EQ(a.nextState(), "B");
  // Takes effect at once, with no frame in between: the fade is dropped, C becomes current and its
  // time starts at 0. Go is still true, but no transition leads out of C.
  EXPECT_TRUE(a.play("C"));
  EXPECT_FALSE(a.isInTransition());
  EXPECT_EQ(a.currentState(), "C");
  EXPECT_DOUBLE_EQ(a.stateTime(), 0);
  // An unknown name returns false, logs an error and leaves the playing state alone.
  EXPECT_FALSE(a.play("Nowhere"));
  EXPECT_TRUE(log.contains("no state 'Nowhere'"));
  EXPECT_EQ(a.currentState(), "C");
}

TEST_F(AnimTransitionTest, UnknownParametersAndWrongKindsAreReportedAndIgnored) {
  Animator& a = rig(kLocomotion);
  a.setBool("Flyng", true);
  EXPECT_TRUE(log.contains("has no parameter 'Flyng'"));
  // Using a parameter as the wrong kind must log and change nothing. If either call got through,
  // the frames below would show it, since Idle leaves on a set Jump as well as on a true Flying.
  a.setBool("Jump", true);
  EXPECT_TRUE(log.contains("'Jump' is a trigger, not a bool"));
  a.setTrigger("Flying");
  EXPECT_TRUE(log.contains("'Flying' is a bool, not a trigger"));
  frames(2, kDt);
  EXPECT_EQ(a.currentState(), "Idle");
  EXPECT_FALSE(a.getBool("Flying"));
}

TEST_F(AnimTransitionTest, BoolDefaultsComeFromTheController) {
  Animator& a = rig(R"({
    "parameters": [{"name": "Up", "type": "bool", "default": true}],
    "default": "A",
    "states": [{"name": "A", "clip": {"length": 1}}, {"name": "B", "clip": {"length": 1}}],
    "transitions": [{"from": "A", "to": "B", "when": [{"bool": "Up", "is": true}]}]})");
  EXPECT_TRUE(a.getBool("Up"));
  // No parameter was set by the test, so the default alone satisfies the condition. Without an
  // exit time the move to B happens in the first frame.
  frames(1, kDt);
  EXPECT_EQ(a.currentState(), "B");
}
