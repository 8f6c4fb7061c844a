/*
 * Puts a readiness check in front of each show of networks 1 and 2 and hands over to the base
 * adapter once it passes.
 */
#include "game/promotion/AdsDisplayCheck.h"

#include "engine/core/Log.h"

namespace game {

eng::Ref<AdsDisplayCheck> AdsDisplayCheck::instance;

void AdsDisplayCheck::onCreate() { instance = this; }

void AdsDisplayCheck::onDestroy() {
  // Clears the reference only if it still points here, so a newer adapter that has already taken
  // it over stays reachable.
  if (instance.get() == this) instance.reset();
}

void AdsDisplayCheck::ShowAdmobInterstitial() {
  if (!isAdmobInterstitialLoaded()) {
    toast(kNetwork2NotReady);
    eng::Log::info(kNetwork2NotReady);
    return;
  }
  AdNetworkAdapter::ShowAdmobInterstitial();
}

void AdsDisplayCheck::ShowIronSourceInterstitial() {
  if (!IsIronSourceInterstitialAvailable()) {
    toast(kNetwork1NotReady);
    eng::Log::info(kNetwork1NotReady);
    return;
  }
  AdNetworkAdapter::ShowIronSourceInterstitial();
}

void AdsDisplayCheck::ShowAdmobRewardBasedVideo() {
  // While a video is requested or showing, the readiness test is skipped and the base method
  // handles the request, so the not-ready toast does not appear then.
  if (!IsRewardVideoRequested && !videoShowing() && !isAdmobRewardedVideoLoaded()) {
    toast(kNetwork2NotReady);
    eng::Log::info(kNetwork2NotReady);
    return;
  }
  AdNetworkAdapter::ShowAdmobRewardBasedVideo();
}

void AdsDisplayCheck::ShowIronSourceRewardVideo() {
  if (!IsRewardVideoRequested && !videoShowing() && !IsIronSourceRewardVideoAvailable()) {
    toast(kNetwork1NotReady);
    eng::Log::info(kNetwork1NotReady);
    return;
  }
  AdNetworkAdapter::ShowIronSourceRewardVideo();
}

WS_REGISTER(AdsDisplayCheck) { t.base<AdNetworkAdapter>(); }

}  // namespace game
