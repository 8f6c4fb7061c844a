/*
 * Reads the markers once at start, then leaves all movement to an endless back-and-forth tween.
 */
#include "game/flight/Parachutemove.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/flight/MarkerPath.h"

namespace game {

void Parachutemove::onStart() {
  Path.clear();
  if (!Pointscontainer) return;
  Path = takeMarkerPath(*Pointscontainer);
  if (Path.empty()) return;
  transform().setPosition(Path.front());
  // Speed is passed as the duration, so a larger value moves slower: 100 takes twice as long as
  // 50.
  eng::Tween::movePath(gameObject(), Path, static_cast<float>(Speed)).ease(eng::Ease::Linear).pingPong();
}

WS_REGISTER(Parachutemove) {
  t.field("Pointscontainer", &Parachutemove::Pointscontainer)
      .field("Path", &Parachutemove::Path)
      .field("Speed", &Parachutemove::Speed);
}

}  // namespace game
