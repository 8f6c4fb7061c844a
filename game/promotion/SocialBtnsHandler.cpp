/*
 * Binds a button to the social panel. Show is read at each click, so one component type serves
 * both the opening and the closing button.
 */
#include "game/promotion/SocialBtnsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/promotion/AdManager.h"

namespace game {

void SocialBtnsHandler::onStart() {
  auto* button = gameObject().getComponent<eng::Button>();
  // Zero means not yet bound; a repeated start keeps the existing subscription.
  if (!button || subscription_ != 0) return;
  subscription_ = button->onClick.subscribe(*this, [this] { clicked(); });
}

void SocialBtnsHandler::clicked() {
  eng::Log::infof("----- SocialBtnsHandler click Show=", Show ? "True" : "False");
  if (!AdManager::instance) return;
  if (Show) AdManager::instance->ShowSocialBtns();
  else AdManager::instance->HideSocialBtns();
}

WS_REGISTER(SocialBtnsHandler) { t.field("Show", &SocialBtnsHandler::Show); }

}  // namespace game
