/*
 * Builds a path from the listed markers at start and sends the rope object along it with a
 * delayed, repeating tween.
 */
#include "game/flight/Ropemove.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

void Ropemove::onStart() {
  Path.clear();
  // Unset markers are skipped, so three entries with one unset give two points.
  for (auto& marker : Positions)
    if (marker) Path.push_back(marker->transform().position());
  if (!Ropeobj || Path.empty()) return;
  // Placed now, so the object waits at the first marker during the delay.
  Ropeobj->transform().setPosition(Path.front());
  eng::Tween::movePath(*Ropeobj, Path, speed).delay(kStartDelay).ease(eng::Ease::Linear).pingPong();
}

WS_REGISTER(Ropemove) {
  t.field("Ropeobj", &Ropemove::Ropeobj)
      .field("Positions", &Ropemove::Positions)
      .field("Path", &Ropemove::Path)
      .field("speed", &Ropemove::speed);
}

}  // namespace game
