#pragma once
// A scene button that opens the maker's Instagram account through AdManager's InstagramFollow.
#include "game/promotion/RewardBtnHandler.h"

namespace game {

class InstagramFollowHandler : public RewardBtnHandler {
  WS_COMPONENT(InstagramFollowHandler)

 protected:
  void reward(AdManager& ads) override;
};

}  // namespace game
