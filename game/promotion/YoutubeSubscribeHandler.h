#pragma once
// A scene button that opens the maker's YouTube channel through AdManager's YoutubeSubscribe.
#include "game/promotion/RewardBtnHandler.h"

namespace game {

class YoutubeSubscribeHandler : public RewardBtnHandler {
  WS_COMPONENT(YoutubeSubscribeHandler)

 protected:
  void reward(AdManager& ads) override;
};

}  // namespace game
