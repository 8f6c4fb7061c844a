#pragma once
// The ad network adapter of the game: it loads and shows interstitials and rewarded videos
// on the network AdManager chose and falls back to another network when that one has
// nothing ready. One instance, on the start scene's persistent promotion root.
#include "engine/core/Ref.h"
#include "game/promotion/AdNetworkAdapter.h"

namespace game {

class AdController : public AdNetworkAdapter {
  WS_COMPONENT(AdController)
 public:
  static eng::Ref<AdController> instance;

  void ShowAdmobInterstitial() override;       // 2, else 1, else 3
  void ShowIronSourceInterstitial() override;  // 1, else 2, else 3
  void ShowAdmobRewardBasedVideo() override;   // 2, else 1, else 3
  void ShowIronSourceRewardVideo() override;   // 1, else 2, else 3

  void onCreate() override;
  void onDestroy() override;

 protected:
  void unityInterstitialFailed() override;  // 2, else 1
  void unityVideoFailed() override;         // 1, else 2
};

}  // namespace game
