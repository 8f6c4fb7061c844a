/*
 * Turns each button of the test page into one call on the page's adapter, or into a scene change
 * for the two navigation buttons. The advert buttons all go through press(), which logs first and
 * then calls an adapter method given as a member pointer. The page holds no advert state of its
 * own. It looks the adapter up again on each press, so it keeps no pointer that could go stale.
 */
#include "game/promotion/AdsCheckSamplePage.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/AdsDisplayCheck.h"

namespace game {

namespace {

// Logs the button and calls the operation on the page's adapter, when there is one.
void press(const char* button, void (AdNetworkAdapter::*op)()) {
  // Logged before the adapter is looked up, so the press shows in the log even when there is no
  // adapter to call.
  eng::Log::infof("------ ", button);
  // A call through a member pointer is still virtual: ShowAdmobInterstitial runs the
  // AdsDisplayCheck override with its not-ready toast, while the non-virtual ShowUnityAd runs the
  // base code directly.
  if (AdsDisplayCheck* a = AdsDisplayCheck::instance.get()) (a->*op)();
}

}  // namespace

// The page stands in for the menu: the start-up flow must not pull the tester out of it.
void AdsCheckSamplePage::onStart() {
  if (AdManager::instance) AdManager::instance->IsMenuLoaded = true;
}

void AdsCheckSamplePage::AdmobInterstitalLoad() {
  press("AdmobInterstitalLoad", &AdNetworkAdapter::RequestAdmobInterstitial);
}
void AdsCheckSamplePage::AdmobInterstitialShow() {
  press("AdmobInterstitialShow", &AdNetworkAdapter::ShowAdmobInterstitial);
}
void AdsCheckSamplePage::AdmobRewardedlLoad() {
  press("AdmobRewardedlLoad", &AdNetworkAdapter::RequestAdmobRewardBasedVideo);
}
void AdsCheckSamplePage::AdmobRewardedShow() {
  press("AdmobRewardedShow", &AdNetworkAdapter::ShowAdmobRewardBasedVideo);
}
void AdsCheckSamplePage::UnityInterstitalShow() { press("UnityInterstitalShow", &AdNetworkAdapter::ShowUnityAd); }
void AdsCheckSamplePage::UnityRewardedShow() {
  press("UnityRewardedShow", &AdNetworkAdapter::ShowUnityRewardedVideoAd);
}
void AdsCheckSamplePage::IronSourceInterstitalLoad() {
  press("IronSourceInterstitalLoad", &AdNetworkAdapter::LoadIronSourceInterstitial);
}
void AdsCheckSamplePage::IronSourceInterstitialShow() {
  press("IronSourceInterstitialShow", &AdNetworkAdapter::ShowIronSourceInterstitial);
}
// This video has no load button here; the override asks the network for availability at the moment
// of the press.
void AdsCheckSamplePage::IronSourceRewardedShow() {
  press("IronSourceRewardedShow", &AdNetworkAdapter::ShowIronSourceRewardVideo);
}
void AdsCheckSamplePage::IronSourceValidate() {
  press("IronSourceValidate", &AdNetworkAdapter::ValidateIntegration);
}

// Does not go through press(), so the tester can leave the page even when no adapter exists.
void AdsCheckSamplePage::BackClick() {
  eng::Log::info("------ BackClick");
  world().loadScene(kBackScene);
}

void AdsCheckSamplePage::GoToPush() {
  eng::Log::info("------ GoToPush");
  world().loadScene(kPushScene);
}

// The operations are registered under the exact method names, unusual spellings included, so
// anything that refers to them by name must use the same strings.
WS_REGISTER(AdsCheckSamplePage) {
  t.op("AdmobInterstitalLoad", &AdsCheckSamplePage::AdmobInterstitalLoad)
      .op("AdmobInterstitialShow", &AdsCheckSamplePage::AdmobInterstitialShow)
      .op("AdmobRewardedlLoad", &AdsCheckSamplePage::AdmobRewardedlLoad)
      .op("AdmobRewardedShow", &AdsCheckSamplePage::AdmobRewardedShow)
      .op("UnityInterstitalShow", &AdsCheckSamplePage::UnityInterstitalShow)
      .op("UnityRewardedShow", &AdsCheckSamplePage::UnityRewardedShow)
      .op("IronSourceInterstitalLoad", &AdsCheckSamplePage::IronSourceInterstitalLoad)
      .op("IronSourceInterstitialShow", &AdsCheckSamplePage::IronSourceInterstitialShow)
      .op("IronSourceRewardedShow", &AdsCheckSamplePage::IronSourceRewardedShow)
      .op("IronSourceValidate", &AdsCheckSamplePage::IronSourceValidate)
      .op("BackClick", &AdsCheckSamplePage::BackClick)
      .op("GoToPush", &AdsCheckSamplePage::GoToPush);
}

}  // namespace game
