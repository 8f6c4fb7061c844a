/*
 * Makes the canvas at once and leaves Graphicsobj to a delayed call.
 */
#include "game/flight/Instantiatecanvas.h"

#include "engine/core/World.h"

namespace game {

void Instantiatecanvas::onCreate() {
  world().instantiateResource(kResource);
  invoke("Enablenow", kEnableDelay);
}

void Instantiatecanvas::Enablenow() {
  // A reference that is unset or whose object is gone is skipped when the delay ends.
  if (Graphicsobj) Graphicsobj->setActive(true);
}

WS_REGISTER(Instantiatecanvas) {
  t.field("Graphicsobj", &Instantiatecanvas::Graphicsobj).op("Enablenow", &Instantiatecanvas::Enablenow);
}

}  // namespace game
