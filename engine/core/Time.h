#pragma once
// The clocks of one world. Scaled time drives physics steps, delayed calls, scaled waits and
// scaled tweens; real time drives input, UI and real-time tweens.

namespace eng {

struct Time {
  static constexpr double kPhysicsStep = 0.02;   // seconds
  static constexpr double kMaxFrame = 1.0 / 3;   // seconds: a stall never runs dozens of steps

  double time = 0;            // scaled seconds since start
  double realTime = 0;        // unscaled seconds since start
  double fixedTime = 0;       // scaled seconds of physics steps run so far
  float deltaTime = 0;        // scaled seconds of this frame (the step length inside a physics step)
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = static_cast<float>(kPhysicsStep);
  float timeScale = 1;
  long long frameCount = 0;
  long long physicsStepCount = 0;
  bool inPhysicsStep = false;
};

}  // namespace eng
