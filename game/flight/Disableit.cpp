/*
 * Each activation starts one delayed call that switches the object off.
 */
#include "game/flight/Disableit.h"

#include "engine/core/GameObject.h"

namespace game {

void Disableit::onEnable() {
  // A call still pending from an earlier activation would cut this one short.
  cancelInvoke("DisableitNow");
  invoke("DisableitNow", timetodisable);
}

void Disableit::DisableitNow() { gameObject().setActive(false); }

WS_REGISTER(Disableit) {
  t.field("timetodisable", &Disableit::timetodisable).op("DisableitNow", &Disableit::DisableitNow);
}

}  // namespace game
