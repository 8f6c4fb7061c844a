/*
 * Turns a seed and a time into a small camera offset without keeping state between calls. Time is
 * cut into knots, each knot and channel is hashed to a fixed value, and the curve runs smoothly
 * between neighbours. The caller gets a strength from amount and passes it to at, which scales the
 * five channels by it.
 */
#include "game/flight/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "game/flight/SpeedFeelTuning.h"

namespace game {

using T = SpeedFeelTuning;

namespace {

// -1..1 for (seed, channel, knot), with no generator state to share with anything else.
float knotValue(std::uint64_t seed, int channel, std::int64_t knot) {
  // Unsigned arithmetic wraps on overflow by definition, which the mixing relies on.
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(channel) * 0xC2B2AE3D27D4EB4Full +
                    static_cast<std::uint64_t>(knot) * 0x165667B19E3779F9ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly. Divided by 2^23 they span 0 to just under 2, so the
  // result runs from -1 to just under 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 23) - 1;
}

}  // namespace

float CameraShake::amount(float distance, float speed) {
  const float closeness = std::clamp(1 - distance / T::kShakeRange, 0.0f, 1.0f);
  // The two speeds in the tuning must differ, or this divides by zero.
  const float pace = std::clamp((speed - T::kShakeFromSpeed) / (T::kShakeFullSpeed - T::kShakeFromSpeed), 0.0f, 1.0f);
  // Squared: barely there at the edge of the range, clear only really close.
  return closeness * closeness * pace;
}

float CameraShake::channel(int c, double seconds) const {
  const double at = seconds * T::kShakeFrequency;
  // Floor and not a cast, so the fraction stays within 0..1 for negative times too.
  const double knot = std::floor(at);
  const auto k = static_cast<std::int64_t>(knot);
  const float f = static_cast<float>(at - knot);
  // Flat at both ends, so the motion has no kink where one knot hands over to the next; f = 0.25
  // gives 0.15625.
  const float smooth = f * f * (3 - 2 * f);
  return eng::lerpUnclamped(knotValue(seed_, c, k), knotValue(seed_, c, k + 1), smooth);
}

CameraShake::Offset CameraShake::at(double seconds, float amount) const {
  Offset o;
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return o;
  const float shift = T::kShakeShift * amount, turn = T::kShakeTurn * amount;
  o.shift = {channel(0, seconds) * shift, channel(1, seconds) * shift, 0};
  // Roll gets half the turn of pitch and yaw.
  o.turn = {channel(2, seconds) * turn, channel(3, seconds) * turn, channel(4, seconds) * turn * 0.5f};
  return o;
}

}  // namespace game
