#pragma once
// The default handling of rewards: a rewarded video nobody waits for pays its promised coins,
// and every coin reward goes into the saved total and, for most kinds, opens the coins-added
// pop-up. Lives on the promotion root of the start scene beside AdManager.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/promotion/RewardDescType.h"
#include "game/promotion/RewardType.h"

namespace game {

class CallbacksController : public eng::Component {
  WS_COMPONENT(CallbacksController)
 public:
  static eng::Ref<CallbacksController> instance;

  // The result of a video asked for with ShowRewardVideo (AdManager keeps its coins and kind).
  void VideoRewardCallback(bool isRewarded);
  // Adds the coins to the saved total; opens the coins-added pop-up unless the type is a
  // welcome gift or the pop-up's own extra video. An amount of 0 or less pays nothing and
  // opens nothing.
  void AddCoins(int coins, RewardDescType kind, RewardType type);
  // The coins-added pop-up alone, for a reward whose coins were saved already.
  static void OpenCoinsPopUp(int coins, RewardDescType kind);

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace game
