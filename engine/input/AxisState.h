#pragma once
// One named axis: a keyboard value smoothed towards the pressed direction (sensitivity), back
// to 0 when released (gravity), snapping to 0 on reversal; a game pad stick value with a dead
// zone; a raw injected value. The reading is whichever source has the larger magnitude.
namespace eng {

class AxisState {
 public:
  AxisState(float sensitivity, float gravity, float deadZone)
      : sensitivity_(sensitivity), gravity_(gravity), deadZone_(deadZone) {}

  // `positive` / `negative`: whether a key of either direction is held; dt unscaled seconds.
  void update(bool positive, bool negative, float dt);
  void setPad(float raw) { pad_ = raw; }
  void setInjected(float raw) { injected_ = raw; }

  float value() const;     // -1..1
  float rawValue() const;  // keys as -1/0/1, pad after the dead zone, injected
  float keyValue() const { return keys_; }

 private:
  float padAfterDeadZone() const;
  static float larger(float a, float b);

  float sensitivity_;
  float gravity_;
  float deadZone_;
  float keys_ = 0;
  float keyTarget_ = 0;
  float pad_ = 0;
  float injected_ = 0;
};

}  // namespace eng
