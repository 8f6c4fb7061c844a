/*
 * Turns trigger contacts into the flyer's ground state: landing acts at once, while leaving waits
 * on a delayed call that a new ground contact cancels.
 */
#include "game/flight/Groundcheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flight/wing.h"

namespace game {

namespace {
bool isGround(const std::string& name) { return name == "Ramp" || name == "Ground"; }
}  // namespace

void Groundcheck::onTriggerEnter(eng::Component& other) {
  const std::string& name = other.gameObject().name();
  eng::Log::info("Col " + name);
  if (!isGround(name)) return;
  // Leaving "Ground" and touching "Ramp" 0.4 s later drops the pending call, so the flyer stays
  // grounded throughout.
  cancelInvoke("Checkflyposition");
  // The flag keeps Groundposition to one call per landing, however many ground colliders are
  // touched.
  if (_wing && !_wing->Isground) {
    _wing->Isground = true;
    _wing->Groundposition();
  }
}

void Groundcheck::onTriggerExit(eng::Component& other) {
  const std::string& name = other.gameObject().name();
  eng::Log::info("Col1 " + name);
  if (!isGround(name) || !_wing || !_wing->Isground) return;
  cancelInvoke("Checkflyposition");
  invoke("Checkflyposition", 1);
}

void Groundcheck::Checkflyposition() {
  if (!_wing) return;
  _wing->Isground = false;
  _wing->Flyposition();
}

WS_REGISTER(Groundcheck) {
  t.field("_wing", &Groundcheck::_wing).op("Checkflyposition", &Groundcheck::Checkflyposition);
}

}  // namespace game
