/*
 * Keeps one button in step with whether the game was rated. The stored answer is read once, at
 * start; a rating given later arrives through RatePage's event, which is heard only between enable
 * and disable.
 */
#include "game/promotion/RateBtnHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/RatePage.h"

namespace game {

void RateBtnHandler::onStart() {
  auto* button = gameObject().getComponent<eng::Button>();
  if (!button) return;
  if (eng::Store::current().getString("IsRated", "false") == "true") {
    button->interactable = false;
    // Leaving before the subscription means a rated game's button has no click listener from here
    // at all.
    return;
  }
  button->interactable = true;
  button->onClick.subscribe(*this, [this] { onClick(); });
}

void RateBtnHandler::onEnable() {
  rated_ = RatePage::RateSuccessCallBack.subscribe(*this, [this] { onRated(); });
}

void RateBtnHandler::onDisable() {
  RatePage::RateSuccessCallBack.unsubscribe(rated_);
  // Zero stands for no subscription, as in the field's initial value.
  rated_ = 0;
}

void RateBtnHandler::onClick() {
  eng::Log::info("----- RateBtnHandler click");
  if (AdManager* ads = AdManager::instance.get()) ads->ShowRatePopUp();
}

void RateBtnHandler::onRated() {
  eng::Log::info("----- RateBtnHandler rated: the button is switched off");
  if (auto* button = gameObject().getComponent<eng::Button>()) button->interactable = false;
}

WS_REGISTER(RateBtnHandler) {}

}  // namespace game
