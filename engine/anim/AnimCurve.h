#pragma once
// The keyframes of one animated value of a part (its local position, rotation or scale), sampled
// linearly or smoothly. Smooth is a cubic Hermite curve with Catmull-Rom tangents, so it passes
// through every key and never overshoots at a key with equal neighbours.
#include <cstddef>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

enum class Interpolation { Linear, Smooth };

class AnimCurve {
 public:
  AnimCurve() = default;
  // Times strictly increasing, one value per time. Positions, scales and Euler angles use x, y, z;
  // quaternions x, y, z, w, already turned onto one hemisphere key to key.
  AnimCurve(std::vector<float> times, std::vector<Vec4> values, Interpolation mode);

  bool empty() const { return times_.empty(); }
  std::size_t size() const { return times_.size(); }
  Interpolation mode() const { return mode_; }
  float timeAt(std::size_t key) const { return times_[key]; }

  // Before the first key the first value, after the last key the last; NaN gives the first.
  Vec4 sample(float t) const;

 private:
  void computeTangents();

  std::vector<float> times_;
  std::vector<Vec4> values_;
  std::vector<Vec4> tangents_;  // change per second at each key; smooth curves only
  Interpolation mode_ = Interpolation::Linear;
};

}  // namespace eng
