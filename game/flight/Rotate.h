#pragma once
// Something that turns once and stays put (a radar dish sweeping round, a windmill's sails at
// the start): one full turn about z over 15 s, driven by a value tween.
//
// Contract names (scene files, stored data): class `Rotate`; fields `angle`; operations
// `RotateAmount`.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class Rotate : public eng::Component {
  WS_COMPONENT(Rotate)
 public:
  static constexpr float kTurnSeconds = 15;

  eng::Vec3 angle{0};  // world Euler angles; z is the one animated

  // The value tween's update: the new z angle.
  void RotateAmount(float currentVal);

  void onStart() override;
};

}  // namespace game
