/*
 * Hands RewardCoins to AdManager's FBLike; the other button behaviour comes from RewardBtnHandler.
 */
#include "game/promotion/FBLikeHandler.h"

#include "game/promotion/AdManager.h"

namespace game {

void FBLikeHandler::reward(AdManager& ads) { ads.FBLike(RewardCoins); }

WS_REGISTER(FBLikeHandler) { t.base<RewardBtnHandler>(); }

}  // namespace game
