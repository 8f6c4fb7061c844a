#include "game/flight/Parachutemove.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

void Parachutemove::onStart() {
  Path.clear();
  if (!Pointscontainer) return;
  for (eng::Transform* marker : Pointscontainer->transform().children()) {
    Path.push_back(marker->position());
    if (auto* r = marker->gameObject().getComponent<eng::MeshRenderer>()) r->setEnabled(false);
  }
  if (Path.empty()) return;
  transform().setPosition(Path.front());
  eng::Tween::movePath(gameObject(), Path, static_cast<float>(Speed)).ease(eng::Ease::Linear).pingPong();
}

WS_REGISTER(Parachutemove) {
  t.field("Pointscontainer", &Parachutemove::Pointscontainer)
      .field("Path", &Parachutemove::Path)
      .field("Speed", &Parachutemove::Speed);
}

}  // namespace game
