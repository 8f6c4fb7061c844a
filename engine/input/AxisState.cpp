/*
 * Moves the key value a step at each update, and merges it with the pad and injected values only
 * when read.
 */
#include "engine/input/AxisState.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace eng {

void AxisState::update(bool positive, bool negative, float dt) {
  // Both directions held cancel to 0, which counts as released.
  keyTarget_ = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
  if (keyTarget_ == 0) {
    keys_ = moveTowards(keys_, 0.0f, gravity_ * dt);
    return;
  }
  // Reversing starts from 0 at once instead of gliding back through the centre.
  if (keys_ != 0 && (keys_ > 0) != (keyTarget_ > 0)) keys_ = 0;
  keys_ = moveTowards(keys_, keyTarget_, sensitivity_ * dt);
}

float AxisState::padAfterDeadZone() const {
  float v = std::clamp(pad_, -1.0f, 1.0f);
  // Values past the dead zone are not rescaled: with 0.2, a reading of 0.3 stays 0.3.
  return std::fabs(v) < deadZone_ ? 0.0f : v;
}

// Equal magnitudes keep the first argument.
float AxisState::larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

float AxisState::value() const {
  return std::clamp(larger(larger(keys_, padAfterDeadZone()), injected_), -1.0f, 1.0f);
}

float AxisState::rawValue() const {
  return std::clamp(larger(larger(keyTarget_, padAfterDeadZone()), injected_), -1.0f, 1.0f);
}

}  // namespace eng
