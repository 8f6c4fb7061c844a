/*
 * Hands RewardCoins to AdManager's FacebookShare; the other button behaviour comes from
 * RewardBtnHandler.
 */
#include "game/promotion/FBShareHandler.h"

#include "game/promotion/AdManager.h"

namespace game {

void FBShareHandler::reward(AdManager& ads) { ads.FacebookShare(RewardCoins); }

WS_REGISTER(FBShareHandler) { t.base<RewardBtnHandler>(); }

}  // namespace game
