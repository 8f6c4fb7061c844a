/*
 * Passes a ramp contact on to the flyer as a jump, then makes its body kinematic.
 */
#include "game/flight/Rampcheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/flight/wing.h"

namespace game {

void Rampcheck::onTriggerEnter(eng::Component& other) {
  eng::GameObject& hit = other.gameObject();
  if (hit.name() != "Ramp" || !_wing) return;
  // The height is the ramp's local y scale: a scale of 3 calls Jump(3).
  _wing->Jump(hit.transform().localScale().y);
  if (_wing->thisobj) _wing->thisobj->setKinematic(true);
}

WS_REGISTER(Rampcheck) { t.field("_wing", &Rampcheck::_wing); }

}  // namespace game
