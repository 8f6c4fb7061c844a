#include "game/push/PushGift.h"

#include "engine/core/Log.h"
#include "game/frontend/Menupage.h"

namespace game {

// The reward handling (coins-added pop-up) is not in the game yet: the coins go straight into
// the account, and the pop-up that would follow is logged as skipped.
void PushGift::pay(int coins) {
  Menupage::Addcash(coins);
  eng::Log::infof("----- AddCoins ", coins, " kind 1 skipped: no CallbacksController in the game");
}

}  // namespace game
