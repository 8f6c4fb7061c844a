// Named axes: keyboard smoothing (sensitivity and gravity 3 units/s, snap on reversal) on the
// unscaled clock, the game pad's dead zone, and the larger source winning.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputSystem.h"
#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::WorldFixture;

namespace {

// One step of a script: change keys, then run some frames.
struct Stage {
  std::vector<std::pair<Key, bool>> keys;
  int frames;
};

struct SmoothingCase {
  const char* name;
  const char* axis;
  std::vector<Stage> stages;
  float expected;
  float timeScale = 1;
};

class AxisTest : public WorldFixture {
 protected:
  InputSystem& input() { return *world().system<InputSystem>(); }
  void run(const std::vector<Stage>& stages) {
    for (const Stage& s : stages) {
      for (auto [k, down] : s.keys) input().injectKey(k, down);
      frames(s.frames);  // 1/60 s each
    }
  }
};

TEST_F(AxisTest, KeyboardAxesSmoothTowardsTheKeysAndSnapOnReversal) {
  const std::vector<SmoothingCase> cases = {
      {"rises at 3 per second", "Horizontal", {{{{Key::Right, true}}, 6}}, 0.3f},
      {"stops at 1", "Horizontal", {{{{Key::Right, true}}, 30}}, 1.0f},
      {"falls back at 3 per second", "Horizontal",
       {{{{Key::Right, true}}, 30}, {{{Key::Right, false}}, 6}}, 0.7f},
      {"rests at 0 after release", "Horizontal",
       {{{{Key::Right, true}}, 30}, {{{Key::Right, false}}, 30}}, 0.0f},
      {"reversal snaps through 0", "Horizontal",
       {{{{Key::Right, true}}, 12}, {{{Key::Right, false}, {Key::Left, true}}, 1}}, -0.05f},
      {"both directions fall back", "Horizontal",
       {{{{Key::D, true}}, 30}, {{{Key::A, true}}, 6}}, 0.7f},
      {"A and D drive Horizontal", "Horizontal", {{{{Key::A, true}}, 10}}, -0.5f},
      {"W drives Vertical", "Vertical", {{{{Key::W, true}}, 10}}, 0.5f},
      {"Down drives Vertical", "Vertical", {{{{Key::Down, true}}, 4}}, -0.2f},
      {"keys do not leak into the other axis", "Vertical", {{{{Key::Right, true}}, 10}}, 0.0f},
      {"moves at time scale 0", "Horizontal", {{{{Key::Right, true}}, 6}}, 0.3f, 0.0f},
  };
  for (const SmoothingCase& c : cases) {
    SCOPED_TRACE(c.name);
    makeWorld(defaultOptions());
    timeScale(c.timeScale);
    run(c.stages);
    EXPECT_NEAR(input().getAxis(c.axis), c.expected, 1e-4f);
  }
}

TEST_F(AxisTest, RawAxisJumpsWhileTheSmoothedOneRises) {
  input().injectKey(Key::Left, true);
  frames(1);
  EXPECT_FLOAT_EQ(input().getAxisRaw("Horizontal"), -1.0f);
  EXPECT_NEAR(input().getAxis("Horizontal"), -0.05f, 1e-5f);
}

TEST_F(AxisTest, PadStickHasADeadZoneAndIsOtherwiseRaw) {
  struct Row {
    float stick;
    float expected;
  };
  const std::vector<Row> rows = {{0.0f, 0.0f},   {0.1f, 0.0f},    {-0.18f, 0.0f}, {0.19f, 0.19f},
                                 {0.5f, 0.5f},   {-0.75f, -0.75f}, {1.0f, 1.0f},  {1.6f, 1.0f},
                                 {-1.6f, -1.0f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stick);
    input().injectPadAxis("Horizontal", r.stick);
    input().injectPadAxis("Vertical", -r.stick);
    frames(1);
    EXPECT_FLOAT_EQ(input().getAxis("Horizontal"), r.expected);
    EXPECT_FLOAT_EQ(input().getAxis("Vertical"), -r.expected);
  }
}

TEST_F(AxisTest, TheLargerSourceWins) {
  input().injectKey(Key::Right, true);
  input().injectPadAxis("Horizontal", -0.5f);
  frames(4);  // keys at 0.2, the pad at -0.5
  EXPECT_FLOAT_EQ(input().getAxis("Horizontal"), -0.5f);
  frames(8);  // keys at 0.6
  EXPECT_NEAR(input().getAxis("Horizontal"), 0.6f, 1e-5f);
  input().injectAxisRaw("Horizontal", -0.9f);
  frames(1);
  EXPECT_FLOAT_EQ(input().getAxis("Horizontal"), -0.9f);
}

TEST_F(AxisTest, UnknownAxisReadsZeroAndSaysSoOnce) {
  EXPECT_EQ(input().getAxis("Jump"), 0.0f);
  EXPECT_EQ(input().getAxis("Jump"), 0.0f);
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
