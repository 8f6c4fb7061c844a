/*
 * Binds the object's button, if present, to Clicked, which can also be called by name as a
 * registered operation.
 */
#include "game/promotion/ShowLBHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/promotion/AdManager.h"

namespace game {

void ShowLBHandler::onStart() {
  if (auto* button = gameObject().getComponent<eng::Button>()) button->onClick.subscribe(*this, [this] { Clicked(); });
}

void ShowLBHandler::Clicked() {
  eng::Log::info("----- ShowLBHandler click");
  // While no AdManager exists, the log line is the only effect.
  if (AdManager::instance) AdManager::instance->ShowLeaderBoards();
}

WS_REGISTER(ShowLBHandler) { t.op("Clicked", &ShowLBHandler::Clicked); }

}  // namespace game
