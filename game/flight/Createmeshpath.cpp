/*
 * Turns marker children into a list of world positions once at start and hands it to a linear
 * tween.
 */
#include "game/flight/Createmeshpath.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/flight/MarkerPath.h"

namespace game {

void Createmeshpath::onStart() {
  // Cleared before the guard, so a missing parentobj leaves no stored path or count behind.
  pos.clear();
  count = 0;
  if (!parentobj) return;
  pos = takeMarkerPath(*parentobj);
  count = static_cast<int>(pos.size());
  if (_obj && !pos.empty()) eng::Tween::movePath(*_obj, pos, kSeconds).ease(eng::Ease::Linear);
}

WS_REGISTER(Createmeshpath) {
  t.field("parentobj", &Createmeshpath::parentobj)
      .field("pos", &Createmeshpath::pos)
      .field("_obj", &Createmeshpath::_obj)
      .field("count", &Createmeshpath::count);
}

}  // namespace game
