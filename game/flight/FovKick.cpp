#include "game/flight/FovKick.h"

#include <algorithm>

#include "game/flight/SpeedFeelTuning.h"

namespace game {

using T = SpeedFeelTuning;

float FovKick::target(bool boosting, float diveDegrees) {
  const float dive = std::clamp((diveDegrees - T::kDiveKickFrom) / (T::kDiveKickFull - T::kDiveKickFrom), 0.0f, 1.0f);
  return (boosting ? T::kBoostKick : 0.0f) + dive * T::kDiveKick;
}

void FovKick::ease(float target, float dt) {
  if (dt <= 0) return;
  // A critically damped spring's step, exact enough for any frame length (a stall's 1/3 s too).
  const float smoothing = target > degrees_ ? T::kKickRiseSeconds : T::kKickFallSeconds;
  const float omega = 2 / smoothing;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = degrees_ - target;
  const float pull = (rate_ + omega * change) * dt;
  rate_ = (rate_ - omega * pull) * decay;
  float next = target + (change + pull) * decay;
  // Never past the target: a kick that overshoots reads as a wobble.
  if ((change > 0) == (next < target) && change != 0) {
    next = target;
    rate_ = 0;
  }
  degrees_ = next;
}

}  // namespace game
