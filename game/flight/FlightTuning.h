#pragma once
// The flyer's flight tuning in one place. The flyer (`wing`) flies by these numbers and the
// autopilot predicts its flight from the same ones, so a tuning change reaches both.
//
// "Speed value" is the flyer's `Assignspeed` scale: in the air the body's velocity is
// direction x speed value x `Boostervalue` x physics step, in m/s. Per-step amounts are added
// once every physics step, whatever its length; per-second ones are multiplied by it.
//
// Contract names (scene files, stored data): none; the flyer's own (`Speed`, `Assignspeed`,
// `Boostervalue`, `val`, ...) are listed in wing.h.

namespace game {

struct FlightTuning {
  // Stick: pitch and yaw targets turn by stick x step x kStickRate each physics step.
  static constexpr float kStickRate = 25;     // degrees a second at full stick
  static constexpr float kYawShare = 1.25f;   // the yaw target turns this many times the stick rate
  static constexpr float kTurnRate = kStickRate * kYawShare;  // degrees of heading a second, full stick

  // Wing-suit flight.
  static constexpr float kCruiseSpeed = 10000;      // speed value the flight climbs to
  static constexpr float kEarlyCruiseSpeed = 9000;  // the same in the two tutorial levels
  static constexpr float kSpeedGain = 50;           // speed value gained a physics step below cruise
  static constexpr float kHeadingLimit = 80;        // degrees either side of the start heading
  static constexpr float kTurnSmoothing = 10;       // share of the way to the target turned a second

  // Dive angle: the flight direction's pitch below the horizon.
  static constexpr float kDiveRate = 0.5f;  // degrees a physics step, down while leaning down, else up
  static constexpr float kDiveMin = 10;     // degrees: the glide
  static constexpr float kDiveMax = 90;     // degrees: straight down

  // Booster.
  static constexpr float kBoostGain = 0.5f;       // velocity multiplier gained a second while boosting
  static constexpr float kBoostMax = 1.5f;        // velocity multiplier
  static constexpr float kMeterFull = 100;        // booster meter, 0..kMeterFull
  static constexpr float kMeterDrain = 0.2f;      // meter lost a physics step while boosting
  static constexpr float kMeterRefill = 0.025f;   // meter gained a physics step otherwise

  // Under the parachute.
  static constexpr float kChuteSpeedGain = 5;      // speed value gained a physics step below cruise
  static constexpr float kChuteSpeed = 800;        // speed value the canopy flies at
  static constexpr float kChutePitchMin = -25;     // degrees
  static constexpr float kChutePitchMax = 30;      // degrees
  static constexpr float kChuteRollShare = 2;      // roll target, times the pitch target
  static constexpr float kChuteHeadingLimit = 15;  // degrees either side of the start heading
  static constexpr float kChuteTurnSmoothing = 0.5f;  // share of the way turned a second

  // On the ground.
  static constexpr float kGroundTurnRate = 200;  // degrees a second per degree of stick turn
  static constexpr float kGroundPush = 1000;     // force units, while slower than kGroundPushBelow
  static constexpr float kGroundPushBelow = 10;  // m/s

  // The speed value one wing-suit physics step later.
  static constexpr float nextSpeed(float speed, float cruise) {
    return speed < cruise ? speed + kSpeedGain : speed;
  }
  // The dive angle one physics step later, leaning down or not.
  static constexpr float nextDiveAngle(float degrees, bool leaningDown) {
    if (leaningDown) return degrees < kDiveMax ? degrees + kDiveRate : degrees;
    return degrees > kDiveMin ? degrees - kDiveRate : degrees;
  }
};

}  // namespace game
