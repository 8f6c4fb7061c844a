/*
 * Hands RewardCoins to AdManager's InstagramFollow; all the other button behaviour comes from
 * RewardBtnHandler.
 */
#include "game/promotion/InstagramFollowHandler.h"

#include "game/promotion/AdManager.h"

namespace game {

void InstagramFollowHandler::reward(AdManager& ads) { ads.InstagramFollow(RewardCoins); }

WS_REGISTER(InstagramFollowHandler) { t.base<RewardBtnHandler>(); }

}  // namespace game
