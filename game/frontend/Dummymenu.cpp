/*
 * Loads a level scene straight from its number and covers the wait with a loading object that
 * starts hidden.
 */
#include "game/frontend/Dummymenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void Dummymenu::onStart() {
  if (Loadingset) Loadingset->setActive(false);
}

void Dummymenu::Selectedlevel(int level) {
  std::string scene = "Level" + std::to_string(level) + "_1";
  // Level 3 gives "Level3_1"; an unlisted name returns before the loading object is shown, so the
  // picker stays usable.
  if (!world().buildList().indexOf(scene)) {
    eng::Log::error("-------- level scene '" + scene + "' is not in the build list");
    return;
  }
  if (Loadingset) Loadingset->setActive(true);
  world().loadScene(scene);
}

WS_REGISTER(Dummymenu) {
  t.field("Loadingset", &Dummymenu::Loadingset).op("Selectedlevel", &Dummymenu::Selectedlevel);
}

}  // namespace game
