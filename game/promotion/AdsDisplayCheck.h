#pragma once
// The test page's own adapter: AdController's fields, start-up and event handlers, but each
// show uses one network only, with no fallback; networks 1 and 2 say by a toast naming the
// network when they have nothing ready. It lives only as long as the test page.
#include "engine/core/Ref.h"
#include "game/promotion/AdNetworkAdapter.h"

namespace game {

class AdsDisplayCheck : public AdNetworkAdapter {
  WS_COMPONENT(AdsDisplayCheck)
 public:
  static constexpr const char* kNetwork1NotReady = "Ad network 1 has nothing ready";
  static constexpr const char* kNetwork2NotReady = "Ad network 2 has nothing ready";
  static eng::Ref<AdsDisplayCheck> instance;

  void ShowAdmobInterstitial() override;
  void ShowIronSourceInterstitial() override;
  void ShowAdmobRewardBasedVideo() override;
  void ShowIronSourceRewardVideo() override;

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace game
