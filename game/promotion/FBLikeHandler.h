#pragma once
// A scene button that opens the maker's Facebook page through AdManager's FBLike.
#include "game/promotion/RewardBtnHandler.h"

namespace game {

class FBLikeHandler : public RewardBtnHandler {
  WS_COMPONENT(FBLikeHandler)

 protected:
  void reward(AdManager& ads) override;
};

}  // namespace game
