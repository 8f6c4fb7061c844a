/*
 * Evaluates a smooth curve through a list of points and lets a caller walk it by distance. The
 * constructor drops repeated points, then buildLengthTable() samples segmentPoint() into running
 * arc lengths. point() searches that table for a distance and hands the segment and parameter it
 * finds back to segmentPoint().
 */
#include "engine/math/CatmullRom.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kSamePoint = 1e-6f;
constexpr float kMinKnotStep = 1e-6f;  // keeps the knot divisions finite

float knotStep(const Vec3& a, const Vec3& b, float alpha) {
  return std::max(std::pow(glm::length(b - a), alpha), kMinKnotStep);
}

// Barry and Goldman's pyramid: a blend of blends over the non-uniform knots.
Vec3 blend(const Vec3& a, const Vec3& b, float ta, float tb, float t) {
  // The weights run linearly from a at ta to b at tb. Outside that span it extrapolates, as a1 and
  // a3 do in segmentPoint().
  return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

}  // namespace

CatmullRom::CatmullRom(std::vector<Vec3> points, float alpha, int samplesPerSegment)
    : alpha_(alpha), samples_(std::max(1, samplesPerSegment)) {
  // Each point is measured against the last one kept, so a run of tiny steps is dropped until it
  // has drifted past kSamePoint.
  for (const Vec3& p : points)
    if (points_.empty() || glm::length(p - points_.back()) > kSamePoint) points_.push_back(p);
  buildLengthTable();
}

Vec3 CatmullRom::control(int index) const {
  int n = static_cast<int>(points_.size());
  // Needs at least two points: 0 and 3 on an axis put this ghost at -3.
  if (index < 0) return 2.0f * points_[0] - points_[1];
  if (index >= n) return 2.0f * points_[n - 1] - points_[n - 2];
  return points_[index];
}

Vec3 CatmullRom::segmentPoint(int segment, float s) const {
  if (points_.empty()) return Vec3{0};
  if (points_.size() == 1) return points_[0];
  segment = std::clamp(segment, 0, segmentCount() - 1);
  if (s <= 0.0f) return points_[segment];
  if (s >= 1.0f) return points_[segment + 1];
  Vec3 p0 = control(segment - 1), p1 = control(segment), p2 = control(segment + 1),
       p3 = control(segment + 2);
  float t0 = 0;
  float t1 = t0 + knotStep(p0, p1, alpha_);
  float t2 = t1 + knotStep(p1, p2, alpha_);
  float t3 = t2 + knotStep(p2, p3, alpha_);
  // The segment lies between the two middle knots, so s is scaled onto t1..t2.
  float t = t1 + (t2 - t1) * s;
  Vec3 a1 = blend(p0, p1, t0, t1, t);
  Vec3 a2 = blend(p1, p2, t1, t2, t);
  Vec3 a3 = blend(p2, p3, t2, t3, t);
  Vec3 b1 = blend(a1, a2, t0, t2, t);
  Vec3 b2 = blend(a2, a3, t1, t3, t);
  return blend(b1, b2, t1, t2, t);
}

void CatmullRom::buildLengthTable() {
  lengths_.clear();
  if (points_.size() < 2) return;
  lengths_.push_back(0.0f);
  Vec3 prev = points_[0];
  for (int seg = 0; seg < segmentCount(); ++seg)
    for (int i = 1; i <= samples_; ++i) {
      Vec3 p = segmentPoint(seg, static_cast<float>(i) / static_cast<float>(samples_));
      lengths_.push_back(lengths_.back() + glm::length(p - prev));
      prev = p;
    }
}

Vec3 CatmullRom::point(float u) const {
  if (points_.empty()) return Vec3{0};
  // Written as a negation so that a NaN u also gives the first point.
  if (points_.size() == 1 || !(u > 0.0f)) return points_.front();
  if (u >= 1.0f || length() <= 0.0f) return points_.back();
  float want = u * length();
  // The first table entry at or past `want`; the sample before it starts the span.
  auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), want);
  size_t hi = static_cast<size_t>(it - lengths_.begin());
  if (hi >= lengths_.size()) return points_.back();
  float span = lengths_[hi] - lengths_[hi - 1];
  float f = span > 0.0f ? (want - lengths_[hi - 1]) / span : 0.0f;
  size_t sample = hi - 1;  // 0-based sample index over the whole curve
  // With 64 samples per segment, sample 130 is in segment 2 with local = 2 + f. This relies on the
  // table holding exactly samples_ entries per segment after its leading zero.
  int seg = static_cast<int>(sample / static_cast<size_t>(samples_));
  float local = static_cast<float>(sample % static_cast<size_t>(samples_)) + f;
  return segmentPoint(seg, local / static_cast<float>(samples_));
}

}  // namespace eng
