// The path curve: through every point, smooth at them, centripetal, walked at even speed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/CatmullRom.h"

using namespace eng;

namespace {

const std::vector<Vec3> kZigZag = {
    {0, 0, 0}, {4, 3, 0}, {6, -2, 1}, {10, 0, 5}, {12, 4, 2}};

}  // namespace

TEST(CatmullRomTest, PassesThroughEveryPointAndEndsExactlyOnTheLast) {
  CatmullRom c(kZigZag);
  ASSERT_EQ(c.segmentCount(), 4);
  EXPECT_EQ(c.point(0), kZigZag.front());
  EXPECT_EQ(c.point(1), kZigZag.back());
  for (int i = 0; i < c.segmentCount(); ++i) {
    EXPECT_EQ(c.segmentPoint(i, 0), kZigZag[i]);
    EXPECT_EQ(c.segmentPoint(i, 1), kZigZag[i + 1]);
    EXPECT_LT(distance(c.segmentPoint(i, 1e-3f), kZigZag[i]), 0.05f);  // no jump at the knots
  }
}

TEST(CatmullRomTest, TurnsSmoothlyAtAnInnerPointWhereAPolylineWouldCorner) {
  CatmullRom c(kZigZag);
  for (int i = 1; i < c.segmentCount(); ++i) {
    SCOPED_TRACE(i);
    // Compares the chord over the last thousandth of one segment with that over the first
    // thousandth of the next; a dot product above 0.999 allows a bend of about 2.6 degrees.
    Vec3 in = normalized(c.segmentPoint(i - 1, 1.0f) - c.segmentPoint(i - 1, 0.999f));
    Vec3 out = normalized(c.segmentPoint(i, 0.001f) - c.segmentPoint(i, 0.0f));
    EXPECT_GT(glm::dot(in, out), 0.999f);
  }
}

TEST(CatmullRomTest, UnevenlySpacedPointsOnALineNeverMakeItTurnBack) {
  // The uniform form overshoots and doubles back here; the centripetal one does not.
  CatmullRom c({{0, 0, 0}, {1, 0, 0}, {1.2f, 0, 0}, {10, 0, 0}});
  // Starts below the first x of 0 and is carried from one segment to the next, so a step back
  // across a knot is caught as well.
  float lastX = -1;
  for (int seg = 0; seg < c.segmentCount(); ++seg)
    for (int k = 0; k <= 200; ++k) {
      Vec3 p = c.segmentPoint(seg, k / 200.0f);
      EXPECT_GE(p.x, lastX - 1e-5f) << "segment " << seg << " step " << k;
      EXPECT_NEAR(p.y, 0, 1e-5);
      lastX = p.x;
    }
}

TEST(CatmullRomTest, EvenParameterStepsCoverEvenDistances) {
  CatmullRom c({{0, 0, 0}, {1, 0, 0}, {20, 0, 5}, {21, 1, 5}});  // very uneven segments
  const int n = 100;
  float lo = 1e9f, hi = 0;
  Vec3 prev = c.point(0);
  for (int i = 1; i <= n; ++i) {
    Vec3 p = c.point(static_cast<float>(i) / n);
    float d = distance(prev, p);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
    prev = p;
  }
  // The middle segment is about 19.6 long and the first only 1, so equal parameter shares per
  // segment would give very unequal steps. Here the longest step stays within 5 percent of a
  // hundredth of the length.
  EXPECT_NEAR(hi, c.length() / n, c.length() / n * 0.05f);
  EXPECT_GT(lo / hi, 0.95f);
}

TEST(CatmullRomTest, DuplicatesOnePointAndTwoPointsStayFinite) {
  // Each repeated pair counts as one point, which leaves a single segment from x 1 to x 3 with its
  // middle at 2.
  CatmullRom dup({{1, 1, 1}, {1, 1, 1}, {3, 1, 1}, {3, 1, 1}});
  EXPECT_EQ(dup.segmentCount(), 1);
  Vec3 mid = dup.point(0.5f);
  EXPECT_NEAR(mid.x, 2, 1e-4);
  EXPECT_NEAR(mid.y, 1, 1e-4);

  // One point is the answer for the whole parameter range, with length zero; with no points the
  // curve answers the origin.
  CatmullRom one({{5, 6, 7}});
  EXPECT_EQ(one.point(0.3f), Vec3(5, 6, 7));
  EXPECT_EQ(one.length(), 0.0f);

  CatmullRom none({});
  EXPECT_EQ(none.point(0.5f), Vec3(0));
}
