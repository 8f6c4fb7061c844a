/*
 * A value tween feeds falling z angles to RotateAmount, which writes them to the transform.
 */
#include "game/flight/Rotate.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

void Rotate::onStart() {
  angle = transform().eulerAngles();
  // From z = 30 it runs to -330, the same pose, so the turn ends where it began.
  eng::Tween::value(gameObject(), angle.z, angle.z - 360, kTurnSeconds,
                    [this](float v) { RotateAmount(v); })
      .ease(eng::Ease::Linear);
}

void Rotate::RotateAmount(float currentVal) {
  angle.z = currentVal;
  transform().setEulerAngles(angle);
}

WS_REGISTER(Rotate) {
  t.field("angle", &Rotate::angle).op("RotateAmount", &Rotate::RotateAmount);
}

}  // namespace game
