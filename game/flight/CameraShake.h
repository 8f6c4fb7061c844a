#pragma once
// A light, smooth shake of the view: value noise on five channels (side and up shift; pitch,
// yaw and roll), a pure function of the seed and the shake clock, so the same seed gives the
// same shake. Its size is scaled by an amount 0..1 (CameraShake::amount: closeness to the
// ground and speed).
#include <cstdint>

#include "engine/math/Math.h"

namespace game {

class CameraShake {
 public:
  struct Offset {
    eng::Vec3 shift{0};  // metres, in the camera's axes
    eng::Vec3 turn{0};   // Euler degrees
  };

  explicit CameraShake(std::uint64_t seed = 1) : seed_(seed) {}
  void setSeed(std::uint64_t seed) { seed_ = seed; }

  // 0..1: none at or beyond the shake range or below the shake speed, growing towards the
  // ground (metres away) and with speed (m/s).
  static float amount(float distance, float speed);
  // The offset `seconds` into the shake, scaled by `amount`.
  Offset at(double seconds, float amount) const;

 private:
  float channel(int c, double seconds) const;  // -1..1
  std::uint64_t seed_;
};

}  // namespace game
