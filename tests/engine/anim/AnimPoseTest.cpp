// Poses written to the parts: curve values at and between keys (linear and smooth, Euler and
// quaternion rotations, scale), rest values for channels a state leaves alone, and cross-fades.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/AnimLoader.h"

using namespace eng;
using testing_support::AnimFixture;

namespace {

constexpr double kDt = 0.125;

class AnimPoseTest : public AnimFixture {
 protected:
  // One once-state of length 2 whose clip animates "Arm" with the given part JSON.
  Animator& single(const std::string& partJson, const char* interpolation = "linear") {
    return rig(std::string(R"({"default": "S", "states": [{"name": "S", "clip": {"length": 2, "interpolation": ")") +
               interpolation + R"(", "parts": {"Arm": )" + partJson + "}}}]}");
  }
  // Steps until the state has played `t` seconds (t a multiple of kDt).
  void playTo(double t) { frames(static_cast<int>(t / kDt + 0.5), kDt); }
};

const char* kPositionKeys = R"({"position": [[0, [0, 0, 0]], [1, [1, 2, 0]], [2, [0, 0, 0]]]})";

}  // namespace

TEST_F(AnimPoseTest, PositionAtAndBetweenKeys) {
  struct Case {
    const char* interpolation;
    double t;
    Vec3 expected;
  };
  // Smooth: Catmull-Rom tangents (1, 2, 0), (0, 0, 0), (-1, -2, 0) at the three keys.
  const Case cases[] = {
      {"linear", 0.25, {0.25f, 0.5f, 0}}, {"linear", 0.5, {0.5f, 1, 0}},  {"linear", 1, {1, 2, 0}},
      {"linear", 1.5, {0.5f, 1, 0}},      {"linear", 2, {0, 0, 0}},       {"linear", 3, {0, 0, 0}},
      {"smooth", 0.25, {0.296875f, 0.59375f, 0}}, {"smooth", 0.5, {0.625f, 1.25f, 0}},
      {"smooth", 1, {1, 2, 0}},           {"smooth", 1.5, {0.625f, 1.25f, 0}}, {"smooth", 2, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.interpolation) + " at " + std::to_string(c.t));
    makeWorld(world().options());
    single(kPositionKeys, c.interpolation);
    playTo(c.t);
    const Vec3 p = part("Arm").localPosition();
    EXPECT_NEAR(p.x, c.expected.x, 1e-5);
    EXPECT_NEAR(p.y, c.expected.y, 1e-5);
    EXPECT_NEAR(p.z, c.expected.z, 1e-5);
  }
}

TEST_F(AnimPoseTest, RotationAndScaleKeys) {
  struct Case {
    const char* what;
    const char* part;
    double t;
    Vec3 euler;
    Vec3 scale;
  };
  const Case cases[] = {
      {"Euler keys", R"({"rotation": [[0, [0, 0, 0]], [2, [0, 90, 0]]]})", 1, {0, 45, 0}, {1, 1, 1}},
      // Euler keys turn the way they are written, the long way round if so.
      {"Euler keys past 180", R"({"rotation": [[0, [0, 0, 0]], [2, [0, 270, 0]]]})", 1, {0, 135, 0}, {1, 1, 1}},
      // Quaternion keys [x, y, z, w] take the short arc: 270 about y is -90.
      {"quaternion keys", R"({"rotation": [[0, [0, 0, 0, 1]], [2, [0, 0.70710678, 0, -0.70710678]]]})", 1,
       {0, 315, 0}, {1, 1, 1}},
      {"pitch key", R"({"rotation": [[0, [0, 0, 0]], [1, [30, 0, 0]]]})", 1, {30, 0, 0}, {1, 1, 1}},
      {"scale keys", R"({"scale": [[0, [1, 1, 1]], [2, [2, 3, 1]]]})", 1, {0, 0, 0}, {1.5f, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeWorld(world().options());
    single(c.part);
    playTo(c.t);
    const Vec3 e = part("Arm").localEulerAngles();
    const Vec3 s = part("Arm").localScale();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(deltaAngle(e[i], c.euler[i]), 0, 1e-3) << "axis " << i;
      EXPECT_NEAR(s[i], c.scale[i], 1e-5) << "axis " << i;
    }
  }
}

TEST_F(AnimPoseTest, ALoopWrapsAndAOnceClipHoldsItsLastKey) {
  Animator& a = rig(R"({"default": "L", "states": [
      {"name": "L", "clip": {"length": 1, "loop": true, "parts": {"Arm": {"position": [[0, [0, 0, 0]], [1, [4, 0, 0]]]}}}}]})");
  frames(10, kDt);  // 1.25 s: a quarter into the second loop
  EXPECT_NEAR(part("Arm").localPosition().x, 1, 1e-5);
  EXPECT_NEAR(a.stateTime(), 1.25, 1e-9);
}

TEST_F(AnimPoseTest, StateSpeedScalesClipTime) {
  rig(R"({"default": "S", "states": [{"name": "S", "speed": 2,
      "clip": {"length": 2, "parts": {"Arm": {"position": [[0, [0, 0, 0]], [2, [2, 0, 0]]]}}}}]})");
  frames(2, kDt);  // 0.25 s at double speed
  EXPECT_NEAR(part("Arm").localPosition().x, 0.5, 1e-5);
}

// A: Arm at x 0, facing ahead; B: Arm at x 10, turned 90 about y, and Leg raised. Go fades
// A into B over a second.
const char* kFade = R"({
  "parameters": [{"name": "Go", "type": "bool"}],
  "default": "A",
  "states": [
    {"name": "A", "clip": {"length": 1, "loop": true, "parts": {
      "Arm": {"position": [[0, [0, 0, 0]]], "rotation": [[0, [0, 0, 0]]]}}}},
    {"name": "B", "clip": {"length": 1, "loop": true, "parts": {
      "Arm": {"position": [[0, [10, 0, 0]]], "rotation": [[0, [0, 90, 0]]]},
      "Body/Leg": {"position": [[0, [0, 4, 0]]]}}}}],
  "transitions": [{"from": "A", "to": "B", "fade": 1, "when": [{"bool": "Go", "is": true}]}]})";

TEST_F(AnimPoseTest, CrossFadeBlendsByWeightWithNormalisedLerp) {
  // The rest pose is taken when the controller is bound, so the leg is placed first.
  GameObject& root = world().createObject("Rig");
  world().createObject("Arm", &root);
  GameObject& leg = world().createObject("Leg", &world().createObject("Body", &root));
  leg.transform().setLocalPosition({0, 1, 0});
  Animator& b = root.addComponent<Animator>();
  ASSERT_TRUE(b.setController(controller(kFade)));

  frames(1, kDt);
  b.setBool("Go", true);
  frames(2, kDt);  // weight 0.25
  EXPECT_TRUE(b.isInTransition());
  EXPECT_NEAR(part("Arm").localPosition().x, 2.5, 1e-5);
  // Normalised lerp, not slerp: 21.6 degrees at a quarter of the way to 90 (slerp gives 22.5).
  EXPECT_NEAR(part("Arm").localEulerAngles().y, 21.597, 0.01);
  // A leaves the leg alone, so it fades from its rest height.
  EXPECT_NEAR(leg.transform().localPosition().y, 1 + 0.25 * 3, 1e-5);
  frames(2, kDt);  // weight 0.5: the exact midpoint
  EXPECT_NEAR(part("Arm").localEulerAngles().y, 45, 1e-3);
  frames(4, kDt);  // weight 1
  EXPECT_FALSE(b.isInTransition());
  EXPECT_EQ(b.currentState(), "B");
  EXPECT_NEAR(part("Arm").localPosition().x, 10, 1e-5);
  EXPECT_NEAR(part("Arm").localEulerAngles().y, 90, 1e-3);
  EXPECT_NEAR(leg.transform().localPosition().y, 4, 1e-5);
}

TEST_F(AnimPoseTest, ChannelsNoStateAnimatesAreLeftToTheGame) {
  rig(R"({"default": "S", "states": [{"name": "S",
      "clip": {"length": 1, "loop": true, "parts": {"Arm": {"position": [[0, [1, 0, 0]]]}}}}]})");
  part("Arm").setLocalEulerAngles({0, 30, 0});
  part("Arm").setLocalScale({2, 2, 2});
  frames(3, kDt);
  EXPECT_NEAR(part("Arm").localPosition().x, 1, 1e-6);
  EXPECT_NEAR(part("Arm").localEulerAngles().y, 30, 1e-3);
  EXPECT_NEAR(part("Arm").localScale().x, 2, 1e-6);
}

// Whatever time a clip is asked about (a NaN, an infinity, far before or past its keys), the
// sampler answers with a value on the curve and event collection ends.
TEST_F(AnimPoseTest, AClipAnswersForAnyTime) {
  for (const char* interpolation : {"linear", "smooth"}) {
    SCOPED_TRACE(interpolation);
    auto clip = AnimLoader::parseClip(
        nlohmann::json::parse(std::string(R"({"length": 2, "loop": true, "interpolation": ")") +
                              interpolation + R"(", "parts": {"Arm": )" + kPositionKeys +
                              R"(}, "events": [{"time": 1, "op": "Ping"}]})"),
        "inline");
    const double kTimes[] = {std::nan(""), INFINITY, -INFINITY, 1e300, -1e300, 3e38, 1e-45, 1.5};
    for (double t : kTimes) {
      SCOPED_TRACE(t);
      for (float local : {static_cast<float>(t), clip->localTime(t)}) {
        PartPose pose;
        clip->sample(0, local, pose);
        EXPECT_TRUE(pose.position.x >= 0 && pose.position.x <= 1) << pose.position.x;
        EXPECT_TRUE(pose.position.y >= 0 && pose.position.y <= 2) << pose.position.y;
      }
      std::vector<const ClipEvent*> events;
      clip->collectEvents(t, t + 1e10, true, events);
      clip->collectEvents(0, t, true, events);
      EXPECT_LE(events.size(), 2u * 1001u);
    }
  }
}
