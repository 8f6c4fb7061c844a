#pragma once
// The ad network adapter as the pacing sees it: the operations that prepare and show
// interstitials and rewarded videos on the three networks, and the flags it keeps. No
// network is connected yet, so every operation only says what it was asked to do.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AdController : public eng::Component {
  WS_COMPONENT(AdController)
 public:
  static eng::Ref<AdController> instance;

  bool IsRewardVideoRequested = false;    // a rewarded video of any network is being shown
  bool IsEnableUnityInterstital = false;  // network 3 may serve interstitials
  bool IsEnableUnityReward = false;       // network 3 may serve rewarded videos

  void RequestAdmobInterstitial();
  void ShowAdmobInterstitial();
  void LoadIronSourceInterstitial();
  void ShowIronSourceInterstitial();
  void ShowUnityAd();
  void RequestAdmobRewardBasedVideo();
  void ShowAdmobRewardBasedVideo();
  void ShowIronSourceRewardVideo();
  void ShowUnityRewardedVideoAd();

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace game
