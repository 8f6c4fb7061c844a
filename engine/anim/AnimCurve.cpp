/*
 * Evaluates a keyed curve at a time by finding the two keys around it and blending them. Smooth
 * curves get their tangents once, at construction, so sampling only reads.
 */
#include "engine/anim/AnimCurve.h"

#include <algorithm>

namespace eng {

AnimCurve::AnimCurve(std::vector<float> times, std::vector<Vec4> values, Interpolation mode)
    : times_(std::move(times)), values_(std::move(values)), mode_(mode) {
  if (mode_ == Interpolation::Smooth) computeTangents();
}

void AnimCurve::computeTangents() {
  const std::size_t n = times_.size();
  tangents_.assign(n, Vec4(0));
  // A single key has no segment to take a slope from; its zero tangent is never read, since sample
  // returns before blending.
  if (n < 2) return;
  // Catmull-Rom on uneven key spacing; the end keys take the slope of their one segment.
  tangents_[0] = (values_[1] - values_[0]) / (times_[1] - times_[0]);
  tangents_[n - 1] = (values_[n - 1] - values_[n - 2]) / (times_[n - 1] - times_[n - 2]);
  for (std::size_t i = 1; i + 1 < n; ++i)
    tangents_[i] = (values_[i + 1] - values_[i - 1]) / (times_[i + 1] - times_[i - 1]);
}

Vec4 AnimCurve::sample(float t) const {
  if (times_.empty()) return Vec4(0);
  if (t >= times_.back()) return values_.back();
  if (!(t > times_.front())) return values_.front();  // NaN included: it finds no key span
  // The two checks above leave t strictly inside the keys, so both neighbours exist. With times 0,
  // 1, 3 and t = 1, next is key 2, i is 1 and s is 0.
  auto next = std::upper_bound(times_.begin(), times_.end(), t);
  const std::size_t i = static_cast<std::size_t>(next - times_.begin()) - 1;
  const float span = times_[i + 1] - times_[i];
  const float s = (t - times_[i]) / span;
  if (mode_ == Interpolation::Linear) return values_[i] + (values_[i + 1] - values_[i]) * s;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are per second while s runs from 0 to 1, hence the factor span.
  return values_[i] * h00 + tangents_[i] * (h10 * span) + values_[i + 1] * h01 +
         tangents_[i + 1] * (h11 * span);
}

}  // namespace eng
