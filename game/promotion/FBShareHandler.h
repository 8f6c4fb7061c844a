#pragma once
// A scene button that opens a share of the game's link through AdManager's FacebookShare.
#include "game/promotion/RewardBtnHandler.h"

namespace game {

class FBShareHandler : public RewardBtnHandler {
  WS_COMPONENT(FBShareHandler)

 protected:
  void reward(AdManager& ads) override;
};

}  // namespace game
