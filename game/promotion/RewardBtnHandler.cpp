/*
 * The click runs clicked(), which passes AdManager to the virtual reward() that a derived type
 * overrides.
 */
#include "game/promotion/RewardBtnHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/promotion/AdManager.h"

namespace game {

void RewardBtnHandler::onStart() {
  auto* button = gameObject().getComponent<eng::Button>();
  // A non-zero subscription_ means the click is already bound; binding again would run reward()
  // twice per click.
  if (!button || subscription_ != 0) return;
  subscription_ = button->onClick.subscribe(*this, [this] { clicked(); });
}

void RewardBtnHandler::clicked() {
  eng::Log::infof("----- ", type().name, " click RewardCoins=", RewardCoins);
  if (AdManager::instance) reward(*AdManager::instance);
}

WS_REGISTER(RewardBtnHandler) { t.field("RewardCoins", &RewardBtnHandler::RewardCoins); }

}  // namespace game
