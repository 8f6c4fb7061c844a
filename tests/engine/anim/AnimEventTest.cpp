// Clip events: at their times with their arguments, once at the end of a once-clip (also while
// its state fades out), every loop of a looping clip, all crossed events in order when a frame
// jumps over them, and only on the components of the animated object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTestSupport.h"

using namespace eng;
using testing_support::AnimFixture;
using testing_support::AnimListener;
using Calls = std::vector<std::string>;

namespace {

constexpr double kDt = 0.125;

class AnimEventTest : public AnimFixture {};

std::string oneState(const std::string& clip, float speed = 1) {
  return R"({"default": "S", "states": [{"name": "S", "speed": )" + std::to_string(speed) +
         R"(, "clip": )" + clip + "}]}";
}

}  // namespace

TEST_F(AnimEventTest, EventsFireAtTheirTimesWithTheirArgumentsAndTheEndOnlyOnce) {
  rig(oneState(R"({"length": 1, "events": [
      {"time": 1, "op": "Mark", "arg": "end"}, {"time": 0, "op": "Mark", "arg": "start"},
      {"time": 0.25, "op": "Count", "arg": 1}, {"time": 0.5, "op": "Amount", "arg": 2.5},
      {"time": 0.75, "op": "Ping"}]})"));
  frames(24, kDt);  // 3 s: two seconds past the end
  AnimListener& l = listener();
  EXPECT_EQ(l.heard, (Calls{"Mark(start)", "Count(1)", "Amount(2.5)", "Ping()", "Mark(end)"}));
  EXPECT_EQ(l.at, (std::vector<double>{0.125, 0.25, 0.5, 0.75, 1.0}));
}

TEST_F(AnimEventTest, TheEndEventOfAOnceClipFiresWhileItsStateFadesOut) {
  Animator& a = rig(R"({"default": "A",
    "states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 1, "op": "Mark", "arg": "A end"}]}},
               {"name": "B", "clip": {"length": 1, "loop": true}}],
    "transitions": [{"from": "A", "to": "B", "exitTime": 0.5, "fade": 1}]})");
  frames(24, kDt);
  AnimListener& l = listener();
  EXPECT_EQ(l.heard, (Calls{"Mark(A end)"}));
  EXPECT_EQ(l.fading, (std::vector<bool>{true}));
  EXPECT_EQ(a.currentState(), "B");
}

TEST_F(AnimEventTest, ALoopingClipFiresItsEventsEveryLoop) {
  rig(oneState(R"({"length": 0.5, "loop": true, "events": [
      {"time": 0, "op": "Mark", "arg": "top"}, {"time": 0.25, "op": "Mark", "arg": "mid"}]})"));
  frames(16, kDt);  // 2 s: four loops, and the top of the fifth
  EXPECT_EQ(listener().heard, (Calls{"Mark(top)", "Mark(mid)", "Mark(top)", "Mark(mid)", "Mark(top)",
                                     "Mark(mid)", "Mark(top)", "Mark(mid)", "Mark(top)"}));
}

TEST_F(AnimEventTest, AFrameJumpingOverEventsFiresThemAllInOrder) {
  struct Case {
    const char* what;
    std::string controller;
    double dt;
    Calls expected;
  };
  const std::string steps = R"("events": [{"time": 0.15, "op": "Count", "arg": 3},
      {"time": 0.05, "op": "Count", "arg": 1}, {"time": 0.1, "op": "Count", "arg": 2}]})";
  const Case cases[] = {
      {"one long frame over a loop and a half", oneState(R"({"length": 0.2, "loop": true, )" + steps),
       1.0 / 3, {"Count(1)", "Count(2)", "Count(3)", "Count(1)", "Count(2)"}},
      {"a fast once-clip passing its end in one frame",
       oneState(R"({"length": 1, "events": [{"time": 1, "op": "Mark", "arg": "end"}, {"time": 0.3, "op": "Count", "arg": 2},
           {"time": 0.2, "op": "Count", "arg": 1}]})", 4),
       0.3, {"Count(1)", "Count(2)", "Mark(end)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeWorld(world().options());
    rig(c.controller);
    frames(1, c.dt);
    EXPECT_EQ(listener().heard, c.expected);
    frames(1, 0.01);
    EXPECT_EQ(listener().heard.size(), c.expected.size()) << "no event twice";
  }
}

TEST_F(AnimEventTest, EventsReachEveryListeningComponentOfTheAnimatedObjectOnly) {
  rig(oneState(R"({"length": 1, "events": [{"time": 0.1, "op": "Ping"}]})"));
  auto& second = rigObject().addComponent<AnimListener>();
  auto& onPart = part("Arm").gameObject().addComponent<AnimListener>();
  auto& elsewhere = world().createObject("Other").addComponent<AnimListener>();
  frames(2, kDt);
  EXPECT_EQ(listener().heard, (Calls{"Ping()"}));
  EXPECT_EQ(second.heard, (Calls{"Ping()"}));
  EXPECT_TRUE(onPart.heard.empty());
  EXPECT_TRUE(elsewhere.heard.empty());
}

TEST_F(AnimEventTest, AnEventThatDisablesTheAnimatorStopsTheRestOfTheFrame) {
  Animator& a = rig(oneState(R"({"length": 1, "events": [{"time": 0.1, "op": "Count", "arg": 1},
      {"time": 0.2, "op": "StopAnimator"}, {"time": 0.3, "op": "Count", "arg": 3}]})"));
  frames(1, 0.3);
  EXPECT_EQ(listener().heard, (Calls{"Count(1)", "StopAnimator()"}));
  EXPECT_FALSE(a.enabled());
}

TEST_F(AnimEventTest, AnEventNoComponentTakesIsReportedOnce) {
  rig(oneState(R"({"length": 0.25, "loop": true, "events": [{"time": 0.1, "op": "SpinTarget"}]})"));
  frames(8, kDt);
  int reports = 0;
  for (const std::string& e : log.errors())
    if (e.find("'SpinTarget'") != std::string::npos && e.find("'Rig'") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
}

// An operation only a type in this file has, so the event above names a registered operation.
namespace {
class SpinTargetHolder : public Component {
  WS_COMPONENT(SpinTargetHolder)
 public:
  void SpinTarget() {}
};
WS_REGISTER(SpinTargetHolder) { t.op("SpinTarget", &SpinTargetHolder::SpinTarget); }
}  // namespace

// A loop far shorter than a frame, or a speed that plays more loops than a double can count,
// still plays: each frame fires a bounded number of events and the pose stays on the curve.
TEST_F(AnimEventTest, LoopsTooShortOrTooFastToCountStillPlayBoundedFrames) {
  struct Case {
    const char* length;
    const char* speed;
  };
  const Case kCases[] = {{"1e-20", "1"}, {"1", "1e30"}, {"1e-20", "3e38"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.length) + " s at speed " + c.speed);
    const std::string clip = std::string(R"({"length": )") + c.length +
                             R"(, "loop": true, "parts": {"Arm": {"position": [[0, [0, 0, 0]], [)" +
                             c.length + R"(, [1, 0, 0]]]}}, "events": [{"time": 0, "op": "Ping"}]})";
    rig(R"({"default": "S", "states": [{"name": "S", "speed": )" + std::string(c.speed) +
        R"(, "clip": )" + clip + "}]}");
    frames(4, kDt);
    const size_t heard = listener().heard.size();
    EXPECT_GT(heard, 0u);
    EXPECT_LE(heard, 4u * 1001u);
    const float x = part("Arm").localPosition().x;
    EXPECT_TRUE(x >= 0 && x <= 1) << x;
    world().destroy(rigObject());
    frames(1, kDt);
  }
}
