// A sensor on a body flying 6 m per step (300 m/s) never passes through a thin obstacle or the
// terrain unseen, and counts each once; below the height field it keeps touching it.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/TerrainCollider.h"

using namespace eng;
using physics_test::PhysicsFixture;
using physics_test::TriggerJournal;
using Calls = std::vector<std::string>;

namespace {

constexpr float kFast = 300;  // m/s

struct ObstacleCase {
  const char* name;
  float thickness;  // m, along the flight
  bool trigger;     // a ring's trigger rather than a solid wall
  float sensor;     // m, edge of the sensor cube
};

class FastSensorTest : public PhysicsFixture, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(FastSensorTest, AFastSensorSeesAThinObstacleOnceAndLeavesIt) {
  const ObstacleCase c = GetParam();
  GameObject& wall = make("Obstacle", {0, 0, 100.3f});  // between two step positions
  wall.setTag("Wall");
  box(wall, {20, 20, c.thickness}, c.trigger);
  flyer({0, 0, 0}, {0, 0, kFast}, Vec3(c.sensor));
  TriggerJournal& log = journal(object("Flyer/Sensor"));
  steps(40);  // 240 m: far past it
  EXPECT_GT(object("Flyer").transform().position().z, 200);
  EXPECT_EQ(log.calls, Calls({"enter Obstacle/Wall", "exit Obstacle/Wall"}));
}

INSTANTIATE_TEST_SUITE_P(Obstacles, FastSensorTest,
                         ::testing::Values(ObstacleCase{"wall", 1, false, 0.5f},
                                           ObstacleCase{"ring", 0.1f, true, 0.5f},
                                           ObstacleCase{"thinWallTinySensor", 0.05f, false, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, ATeleportAcrossAWallIsNotAFlightThroughIt) {
  GameObject& wall = make("Wall", {0, 0, 50});
  box(wall, {20, 20, 1});
  GameObject& f = flyer({0, 0, 0}, {0, 0, 0}, Vec3(0.5f));
  TriggerJournal& log = journal(object("Flyer/Sensor"));
  steps(2);
  f.transform().setPosition({0, 0, 100});  // a continue from a save point beyond the wall
  steps(2);
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(PhysicsFixture, AFastSensorNamesThePartOfABodysCompoundItPassesThrough) {
  GameObject& gate = make("Gate", {0, 0, 100.3f});
  body(gate, false, true);
  GameObject& post = make("Post", {0, 5, 100.3f}, &gate);
  box(post, {2, 2, 0.3f});
  GameObject& bar = make("Bar", {0, 0, 100.3f}, &gate);
  box(bar, {6, 1, 0.3f});
  flyer({0, 0, 0}, {0, 0, kFast}, Vec3(0.5f));
  TriggerJournal& log = journal(object("Flyer/Sensor"));
  steps(40);
  EXPECT_EQ(log.calls, Calls({"enter Bar/Untagged", "exit Bar/Untagged"}));
}

class FastSensorTerrainTest : public PhysicsFixture {
 protected:
  // A rolling 200 m x 200 m height field around y = 0, its grid starting at (-100, 0, -100).
  TerrainCollider& terrain() {
    GameObject& t = make("Ground", {-100, 0, -100});
    auto& tc = t.addComponent<TerrainCollider>();
    const int n = 51;
    std::vector<float> h;
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x)
        h.push_back(2 * std::sin(0.3f * static_cast<float>(x)) *
                    std::cos(0.2f * static_cast<float>(z)));
    EXPECT_TRUE(tc.setHeights(n, n, h, {4, 4}));
    return tc;
  }
};

TEST_F(FastSensorTerrainTest, ADivingSensorTouchesTheTerrainAndStaysTouchingBelowIt) {
  terrain();
  // Diving at 300 m/s at 45 degrees from 60 m up: the surface lies between two step positions.
  const float s = kFast / std::sqrt(2.0f);
  flyer({0, 60, -60}, {0, -s, s}, Vec3(0.5f));
  TriggerJournal& log = journal(object("Flyer/Sensor"));
  steps(20);  // ends ~25 m below the surface
  EXPECT_LT(object("Flyer").transform().position().y, -20);
  EXPECT_EQ(log.calls, Calls({"enter Ground/Untagged"}));
}

TEST_F(FastSensorTerrainTest, ASensorSkimmingOverASharpRidgeStillTouchesItOnce) {
  // Flat ground with one 10 m spike row at z = 50.3 (1 m cells): above 5 m it is 1 m wide.
  GameObject& t = make("Ridge", {-20, 0, 0.3f});
  const int n = 101;
  std::vector<float> h(static_cast<size_t>(n * n), 0.0f);
  for (int x = 0; x < n; ++x) h[static_cast<size_t>(50 * n + x)] = 10;
  ASSERT_TRUE(t.addComponent<TerrainCollider>().setHeights(n, n, h, {1, 1}));
  flyer({0, 5, 0}, {0, 0, kFast}, Vec3(0.5f));
  TriggerJournal& log = journal(object("Flyer/Sensor"));
  steps(15);
  EXPECT_EQ(log.calls, Calls({"enter Ridge/Untagged", "exit Ridge/Untagged"}));
}

TEST_F(FastSensorTerrainTest, ASensorSkimmingOverASharpSpikeStillTouchesItOnce) {
  // Flat ground with one 10 m spike at (0, 50.3), right under the flight: above 5 m it is less
  // than 1 m across, and the flight passes it between two steps.
  GameObject& t = make("Spike", {-20, 0, 0.3f});
  const int n = 101;
  std::vector<float> h(static_cast<size_t>(n * n), 0.0f);
  h[static_cast<size_t>(50 * n + 20)] = 10;
  ASSERT_TRUE(t.addComponent<TerrainCollider>().setHeights(n, n, h, {1, 1}));
  flyer({0, 5, 0}, {0, 0, kFast}, Vec3(0.5f));
  TriggerJournal& log = journal(object("Flyer/Sensor"));
  steps(15);
  EXPECT_EQ(log.calls, Calls({"enter Spike/Untagged", "exit Spike/Untagged"}));
}

TEST_F(FastSensorTerrainTest, ASensorSweepingJustAboveARidgeNeverTouchesIt) {
  GameObject& t = make("Ridge", {-20, 0, 0.3f});
  const int n = 101;
  std::vector<float> h(static_cast<size_t>(n * n), 0.0f);
  for (int x = 0; x < n; ++x) h[static_cast<size_t>(50 * n + x)] = 10;
  ASSERT_TRUE(t.addComponent<TerrainCollider>().setHeights(n, n, h, {1, 1}));
  flyer({0, 10.6f, 0}, {0, 0, kFast}, Vec3(0.5f));  // its underside clears the ridge by 0.35 m
  TriggerJournal& log = journal(object("Flyer/Sensor"));
  steps(15);
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(FastSensorTerrainTest, TheTerrainSurfaceFollowsTheColliderGrid) {
  TerrainCollider& tc = terrain();
  GameObject& probe = make("Probe", {0, 30, 0});
  box(probe, {0.2f, 0.2f, 0.2f});
  for (float x : {-37.0f, 3.3f, 61.9f}) {
    const float z = 0.5f * x;
    auto hit = Physics::raycast(world(), {x, 30, z}, -kUp, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->gameObject(), &tc.gameObject());
    const auto local = tc.localHeightAt(x + 100, z + 100);
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(hit->point.y, *local, 2e-3f) << "at x = " << x;
  }
}

TEST_F(FastSensorTerrainTest, TheHeightLookupAnswersOnlyInsideTheGrid) {
  TerrainCollider& tc = terrain();  // 51 x 51 heights, 4 m cells: 0..200 m on x and z
  const float kNan = std::nanf("");
  struct Case {
    float x, z;
    bool inside;
  };
  const Case kCases[] = {{0, 0, true},          {200, 200, true},        {199.99f, 0.01f, true},
                         {-0.01f, 5, false},    {5, 200.01f, false},     {kNan, 5, false},
                         {5, kNan, false},      {INFINITY, 5, false},    {5, -INFINITY, false},
                         {3e38f, -3e38f, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    const auto h = tc.localHeightAt(c.x, c.z);
    EXPECT_EQ(h.has_value(), c.inside);
    if (h) {
      EXPECT_LE(std::fabs(*h), 2.0f);
    }
  }
}

}  // namespace
