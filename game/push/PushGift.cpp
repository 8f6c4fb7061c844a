#include "game/push/PushGift.h"

#include <string>

#include "engine/core/Log.h"
#include "game/promotion/CallbacksController.h"
#include "game/promotion/RewardDescType.h"
#include "game/promotion/RewardType.h"

namespace game {

// Paid and announced as a watched video's coins: the coins-added pop-up reads that way.
void PushGift::pay(int coins) {
  CallbacksController* rewards = CallbacksController::instance.get();
  if (!rewards)
    return eng::Log::infof("----- AddCoins ", coins, " skipped: no CallbacksController in the game");
  rewards->AddCoins(coins, RewardDescType::WatchVideo, RewardType::Coins);
}

}  // namespace game
