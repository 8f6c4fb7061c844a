// Wind streaks over the view: how many and how bright follow the strength, they keep to their
// band (clear of rows of controls above and below) and out of the centre, the same seed gives
// the same streaks, they move on the scaled clock and go out at a scene load; drawn, they
// lighten the view inside the band and nothing outside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenStreaks.h"
#include "engine/render/StreakField.h"
#include "harness/OffscreenWorldTest.h"
#include "harness/WorldFixture.h"

namespace {

using eng::StreakField;
using eng::StreakStyle;
using eng::StreakVertex;

std::vector<StreakVertex> build(const StreakStyle& style, float strength, double travel, int w = 1280, int h = 720) {
  std::vector<StreakVertex> v;
  StreakField::build(style, strength, travel, w, h, v);
  return v;
}

float totalAlpha(const std::vector<StreakVertex>& v) {
  float a = 0;
  for (const auto& x : v) a += x.alpha;
  return a;
}

bool sameStreaks(const std::vector<StreakVertex>& a, const std::vector<StreakVertex>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].pos != b[i].pos || a[i].alpha != b[i].alpha) return false;
  return true;
}

TEST(StreakField, NoneAtStrengthZeroOrOnAnEmptyScreen) {
  const StreakStyle style;
  EXPECT_TRUE(build(style, 0, 3.7).empty());
  EXPECT_TRUE(build(style, -1, 3.7).empty());
  EXPECT_TRUE(build(style, 1, 3.7, 0, 720).empty());
  EXPECT_TRUE(build(style, 1, 3.7, 1280, 0).empty());
}

TEST(StreakField, MoreAndBrighterStreaksAsTheStrengthGrows) {
  const StreakStyle style;
  // Averaged over a stretch of travel, so one moment's phases do not decide it.
  auto average = [&](float strength) {
    float alpha = 0;
    size_t vertices = 0;
    for (int k = 0; k < 40; ++k) {
      auto v = build(style, strength, k * 0.137);
      EXPECT_LE(v.size(), static_cast<size_t>(style.count * StreakField::kVerticesPerStreak));
      alpha += totalAlpha(v);
      vertices += v.size();
    }
    return std::pair{alpha, vertices};
  };
  auto last = average(0.05f);
  EXPECT_GT(last.second, 0u) << "a little wind shows a little";
  for (float s : {0.25f, 0.5f, 0.75f, 1.0f}) {
    auto now = average(s);
    EXPECT_GT(now.first, last.first) << "strength " << s;
    EXPECT_GE(now.second, last.second) << "strength " << s;
    last = now;
  }
  EXPECT_TRUE(sameStreaks(build(style, 7, 2.0), build(style, 1, 2.0))) << "strength is capped at 1";
}

TEST(StreakField, TheSameSeedGivesTheSameStreaksAndAnotherSeedOthers) {
  StreakStyle a, b;
  b.seed = 2;
  EXPECT_TRUE(sameStreaks(build(a, 0.8f, 5.25), build(a, 0.8f, 5.25)));
  EXPECT_FALSE(sameStreaks(build(a, 0.8f, 5.25), build(b, 0.8f, 5.25)));
}

// Every bright point of one moment has a close one the next moment and the other way round:
// streaks move a few pixels a frame and are born and die faded, so none pops in or out.
TEST(StreakField, StreaksMoveSmoothlyWithTravel) {
  const StreakStyle style;
  const double step = style.cyclesPerSecond * 1.5 / 60;  // a frame at full pace
  auto nearest = [](const StreakVertex& p, const std::vector<StreakVertex>& in) {
    float best = 1e9f;
    for (const auto& q : in) best = std::min(best, glm::length(p.pos - q.pos));
    return best;
  };
  int bright = 0;
  for (int k = 0; k < 120; ++k) {
    const auto a = build(style, 1, 10 + k * step), b = build(style, 1, 10 + (k + 1) * step);
    for (const auto* from : {&a, &b})
      for (const StreakVertex& p : *from) {
        if (p.alpha < 0.25f) continue;
        ++bright;
        ASSERT_LT(nearest(p, from == &a ? b : a), 40) << "moment " << k;
      }
  }
  EXPECT_GT(bright, 100);
}

struct ScreenCase {
  int w, h;
};

class StreakFieldOnScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(StreakFieldOnScreens, StreaksKeepToTheirBandAndOutOfTheCentre) {
  const auto [w, h] = GetParam();
  const StreakStyle style;
  const float half = 0.5f * h;
  const float lo = half * (1 + style.bandBottom), hi = half * (1 + style.bandTop);
  const float headWidth = style.width * static_cast<float>(h) / 1080;
  size_t seen = 0;
  for (int k = 0; k < 60; ++k) {
    for (const StreakVertex& v : build(style, 1, k * 0.31, w, h)) {
      ++seen;
      ASSERT_GE(v.pos.y, lo - headWidth) << "below the band, moment " << k;
      ASSERT_LE(v.pos.y, hi + headWidth) << "above the band, moment " << k;
      const float rx = (v.pos.x - 0.5f * w) / (0.5f * w), ry = (v.pos.y - half) / half;
      ASSERT_GT(std::sqrt(rx * rx + ry * ry), style.innerRadius - 0.05f) << "in the centre, moment " << k;
      ASSERT_GE(v.alpha, 0);
      ASSERT_LE(v.alpha, style.opacity);
    }
  }
  EXPECT_GT(seen, 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StreakFieldOnScreens,
                         ::testing::Values(ScreenCase{1280, 720}, ScreenCase{2340, 1080}, ScreenCase{720, 1280}));

class ScreenStreaksTest : public testing_support::WorldFixture {
 protected:
  eng::ScreenStreaks& streaks() {
    auto* s = eng::ScreenStreaks::of(world());
    EXPECT_NE(s, nullptr);
    return *s;
  }
};

TEST_F(ScreenStreaksTest, AHeadlessWorldHasThemAndTheStrengthIsClamped) {
  streaks().setStrength(3);
  EXPECT_EQ(streaks().strength(), 1);
  streaks().setStrength(-2);
  EXPECT_EQ(streaks().strength(), 0);
  EXPECT_TRUE(streaks().streaks(1280, 720).empty());
  streaks().setStrength(0.7f);
  EXPECT_FALSE(streaks().streaks(1280, 720).empty());
}

TEST_F(ScreenStreaksTest, TheyTravelOnTheScaledClockFasterWithMoreStrength) {
  streaks().setStrength(0.2f);
  double t0 = streaks().travel();
  seconds(1);
  const double slow = streaks().travel() - t0;
  EXPECT_GT(slow, 0);
  streaks().setStrength(1);
  t0 = streaks().travel();
  seconds(1);
  EXPECT_GT(streaks().travel() - t0, slow * 1.5);
  // Paused, they stand still where they are.
  timeScale(0);
  t0 = streaks().travel();
  const auto shown = streaks().streaks(1280, 720);
  seconds(1);
  EXPECT_EQ(streaks().travel(), t0);
  EXPECT_TRUE(sameStreaks(streaks().streaks(1280, 720), shown));
}

TEST_F(ScreenStreaksTest, ASceneLoadPutsThemOut) {
  streaks().setStrength(1);
  ASSERT_TRUE(world().loadSceneNow("First"));
  EXPECT_EQ(streaks().strength(), 0);
}

class ScreenStreaksDrawing : public testing_support::OffscreenWorldTest {};

// Over a plain dark view, full-strength streaks lighten pixels inside their band and leave the
// rows above and below it as they were.
TEST_F(ScreenStreaksDrawing, TheyLightenTheViewOnlyInsideTheirBand) {
  auto& camObj = world_->createObject("Main Camera");
  camObj.setTag("MainCamera");
  auto& cam = camObj.addComponent<eng::Camera>();
  cam.backgroundColor = {0, 0, 0, 1};
  cam.solidColor = true;
  auto* s = eng::ScreenStreaks::of(*world_);
  ASSERT_NE(s, nullptr);
  s->setStrength(1);
  const StreakStyle& style = s->style();
  const int lo = static_cast<int>(kH * 0.5f * (1 + style.bandBottom)) - 2;
  const int hi = static_cast<int>(kH * 0.5f * (1 + style.bandTop)) + 2;
  int lit = 0;
  for (int frame = 0; frame < 20; ++frame) {
    const eng::PixelImage& img = draw();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (img.pixel(x, y).r < 0.02f) continue;
        ASSERT_GE(y, lo) << "lit below the band at " << x << "," << y;
        ASSERT_LE(y, hi) << "lit above the band at " << x << "," << y;
        ++lit;
      }
  }
  EXPECT_GT(lit, 0);
}

}  // namespace
