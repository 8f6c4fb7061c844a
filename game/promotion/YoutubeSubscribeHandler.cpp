/*
 * Hands the button's RewardCoins to AdManager's YoutubeSubscribe when the reward is due.
 */
#include "game/promotion/YoutubeSubscribeHandler.h"

#include "game/promotion/AdManager.h"

namespace game {

void YoutubeSubscribeHandler::reward(AdManager& ads) { ads.YoutubeSubscribe(RewardCoins); }

WS_REGISTER(YoutubeSubscribeHandler) { t.base<RewardBtnHandler>(); }

}  // namespace game
