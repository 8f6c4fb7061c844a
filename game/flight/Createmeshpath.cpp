#include "game/flight/Createmeshpath.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

void Createmeshpath::onStart() {
  pos.clear();
  count = 0;
  if (!parentobj) return;
  for (eng::Transform* marker : parentobj->transform().children()) {
    pos.push_back(marker->position());
    if (auto* r = marker->gameObject().getComponent<eng::MeshRenderer>()) r->setEnabled(false);
    ++count;
  }
  if (_obj && !pos.empty()) eng::Tween::movePath(*_obj, pos, kSeconds).ease(eng::Ease::Linear);
}

WS_REGISTER(Createmeshpath) {
  t.field("parentobj", &Createmeshpath::parentobj)
      .field("pos", &Createmeshpath::pos)
      .field("_obj", &Createmeshpath::_obj)
      .field("count", &Createmeshpath::count);
}

}  // namespace game
