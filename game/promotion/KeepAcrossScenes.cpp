/*
 * Logs an error when the object has a parent, but sets the persistent flag on it either way.
 */
#include "game/promotion/KeepAcrossScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void KeepAcrossScenes::onCreate() {
  if (gameObject().transform().parent())
    eng::Log::errorf("KeepAcrossScenes on '", gameObject().path(), "': only a root object survives a scene load");
  gameObject().setPersistent(true);
}

WS_REGISTER(KeepAcrossScenes) {}

}  // namespace game
