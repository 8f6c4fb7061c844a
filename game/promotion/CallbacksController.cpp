/*
 * Pays out coin rewards: a watched video's result is matched to the kind AdManager remembers, and
 * coins go to AddCoins, which saves them and then opens the pop-up where the type calls for it.
 */
#include "game/promotion/CallbacksController.h"

#include "engine/core/Log.h"
#include "game/frontend/Menupage.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/CoinsAddedPopUp.h"

namespace game {

eng::Ref<CallbacksController> CallbacksController::instance;

void CallbacksController::onCreate() { instance = this; }

void CallbacksController::onDestroy() {
  if (instance.get() == this) instance.reset();
}

void CallbacksController::VideoRewardCallback(bool isRewarded) {
  if (!isRewarded) return;
  AdManager* ads = AdManager::instance.get();
  if (!ads) return;
  switch (ads->VideoRewardType) {
    case RewardType::Resume:
      eng::Log::info("----- Resume Game play");
      break;
    case RewardType::DoubleCoins:
      eng::Log::info("----- Give Double coins as reward");
      break;
    case RewardType::Coins:
      eng::Log::info("------ Give coins as reward");
      AddCoins(ads->VideoRewardCoins, RewardDescType::WatchVideo, RewardType::Coins);
      break;
    case RewardType::WelcomeGift:
    case RewardType::WatchVideoAgain:
      break;
  }
}

void CallbacksController::AddCoins(int coins, RewardDescType kind, RewardType type) {
  if (coins <= 0) {
    eng::Log::infof("----- AddCoins ", coins, ": nothing to pay");
    return;
  }
  // The coins are added before the pop-up is tried, so the payment does not depend on a pop-up
  // being there.
  Menupage::Addcash(coins);
  // The pop-up's own extra video must not reopen it: CoinsAddedPopUp closes itself right after
  // this call.
  if (type != RewardType::WelcomeGift && type != RewardType::WatchVideoAgain) OpenCoinsPopUp(coins, kind);
}

void CallbacksController::OpenCoinsPopUp(int coins, RewardDescType kind) {
  // Checked again because this static method can be called without going through AddCoins.
  if (coins <= 0) return;
  if (CoinsAddedPopUp* popUp = CoinsAddedPopUp::instance.get()) popUp->Open(coins, kind);
}

WS_REGISTER(CallbacksController) {}

}  // namespace game
