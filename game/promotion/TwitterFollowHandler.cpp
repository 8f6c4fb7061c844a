/*
 * Supplies the reward step for RewardBtnHandler, from which click binding and RewardCoins are
 * inherited.
 */
#include "game/promotion/TwitterFollowHandler.h"

#include "game/promotion/AdManager.h"

namespace game {

void TwitterFollowHandler::reward(AdManager& ads) { ads.TwitterFollow(RewardCoins); }

WS_REGISTER(TwitterFollowHandler) { t.base<RewardBtnHandler>(); }

}  // namespace game
