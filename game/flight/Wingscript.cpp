/*
 * Polls the joystick each frame, poses the wing and tail pieces from it, then drives the body.
 * Without a joystick nothing happens; a missing piece or body skips just its own part.
 */
#include "game/flight/Wingscript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/flight/Virtualjoystick.h"

namespace game {

void Wingscript::onFrame() {
  if (!_virtualjoystick) return;
  const float h = _virtualjoystick->Horizontal();
  const float v = _virtualjoystick->Vertical();
  if (Wingobj) {
    eng::Vec3 e = Wingobj->transform().eulerAngles();
    // Only z is replaced; half stick gives 5 degrees.
    Wingobj->transform().setEulerAngles({e.x, e.y, h * kTiltDegrees});
  }
  if (Tailobj) {
    eng::Vec3 e = Tailobj->transform().eulerAngles();
    Tailobj->transform().setEulerAngles({v * kTiltDegrees, e.y, e.z});
  }
  if (!_thisobj) return;
  const float dt = time().deltaTime;
  // Overwrites the velocity each frame, so earlier sideways pushes don't add up.
  _thisobj->setVelocity(transform().forward() * kSpeed * dt);
  _thisobj->addForce(transform().right() * v * kSideForce * dt);
}

WS_REGISTER(Wingscript) {
  t.field("Tailobj", &Wingscript::Tailobj)
      .field("Wingobj", &Wingscript::Wingobj)
      .field("_virtualjoystick", &Wingscript::_virtualjoystick)
      .field("_thisobj", &Wingscript::_thisobj);
}

}  // namespace game
