#pragma once
// The numbers that make the flight feel fast, in one place: the camera's field-of-view kick,
// the wind streaks over the view and the shake close to the ground (SpeedFeel). All of it is
// look only: none of these numbers reaches the flight.

namespace game {

struct SpeedFeelTuning {
  // Field-of-view kick, added to the camera's own field of view.
  static constexpr float kBoostKick = 7;         // degrees while the booster fires
  static constexpr float kDiveKick = 6;          // degrees in a straight dive
  static constexpr float kDiveKickFrom = 15;     // dive angle (degrees) below which there is none (the glide is 10)
  static constexpr float kDiveKickFull = 60;     // dive angle (degrees) giving all of kDiveKick
  static constexpr float kKickRiseSeconds = 0.45f;  // smoothing time while the kick grows
  static constexpr float kKickFallSeconds = 0.8f;   // smoothing time while it goes back

  // Wind streaks: their strength (0..1) follows the flyer's speed.
  static constexpr float kStreakFromSpeed = 100;  // m/s: none below
  static constexpr float kStreakFullSpeed = 300;  // m/s: full strength (a full boost)
  static constexpr float kStreakEaseRate = 4;     // share of the way to the target a second

  // Shake close to the ground or a prop.
  static constexpr float kShakeRange = 40;          // metres: none farther away
  static constexpr float kShakeFromSpeed = 60;      // m/s: none below
  static constexpr float kShakeFullSpeed = 200;     // m/s: full shake at cruising speed
  static constexpr float kShakeShift = 0.05f;       // metres of view offset at the ground
  static constexpr float kShakeTurn = 0.35f;        // degrees of view turn at the ground
  static constexpr float kShakeFrequency = 9;       // wobbles a second
  static constexpr float kShakeProbeSeconds = 1.0f / 30;  // one direction probed this often
};

}  // namespace game
