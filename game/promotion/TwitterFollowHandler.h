#pragma once
// A scene button that opens the maker's Twitter account through AdManager's TwitterFollow.
#include "game/promotion/RewardBtnHandler.h"

namespace game {

class TwitterFollowHandler : public RewardBtnHandler {
  WS_COMPONENT(TwitterFollowHandler)

 protected:
  void reward(AdManager& ads) override;
};

}  // namespace game
