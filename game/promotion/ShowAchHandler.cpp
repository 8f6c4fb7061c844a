/*
 * Subscribes the object's button, if it has one, to Clicked, which is also registered as an
 * operation.
 */
#include "game/promotion/ShowAchHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/promotion/AdManager.h"

namespace game {

void ShowAchHandler::onStart() {
  if (auto* button = gameObject().getComponent<eng::Button>()) button->onClick.subscribe(*this, [this] { Clicked(); });
}

void ShowAchHandler::Clicked() {
  eng::Log::info("----- ShowAchHandler click");
  // Without an AdManager the click is logged and nothing more happens.
  if (AdManager::instance) AdManager::instance->ShowAchievements();
}

WS_REGISTER(ShowAchHandler) { t.op("Clicked", &ShowAchHandler::Clicked); }

}  // namespace game
