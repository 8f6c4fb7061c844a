#pragma once
// How far the camera's field of view opens beyond its own: a few degrees on boost and in a
// steep dive, eased in and out like a critically damped spring (no jump, no overshoot, and a
// gentle start), on the scaled clock so it holds still while the game is paused.
namespace game {

class FovKick {
 public:
  // Degrees the view should open for a booster on or off and a dive angle (degrees below the
  // horizon).
  static float target(bool boosting, float diveDegrees);

  // Moves towards `target` (degrees) over `dt` scaled seconds.
  void ease(float target, float dt);
  float degrees() const { return degrees_; }

 private:
  float degrees_ = 0;
  float rate_ = 0;  // degrees a second
};

}  // namespace game
