#include "game/promotion/AdController.h"

#include "engine/core/Log.h"

namespace game {

eng::Ref<AdController> AdController::instance;

namespace {
void noNetwork(const char* op) { eng::Log::infof("AdController ", op, ": no ad network connected"); }
}  // namespace

void AdController::RequestAdmobInterstitial() { noNetwork("RequestAdmobInterstitial"); }
void AdController::ShowAdmobInterstitial() { noNetwork("ShowAdmobInterstitial"); }
void AdController::LoadIronSourceInterstitial() { noNetwork("LoadIronSourceInterstitial"); }
void AdController::ShowIronSourceInterstitial() { noNetwork("ShowIronSourceInterstitial"); }
void AdController::ShowUnityAd() { noNetwork("ShowUnityAd"); }
void AdController::RequestAdmobRewardBasedVideo() { noNetwork("RequestAdmobRewardBasedVideo"); }
void AdController::ShowAdmobRewardBasedVideo() { noNetwork("ShowAdmobRewardBasedVideo"); }
void AdController::ShowIronSourceRewardVideo() { noNetwork("ShowIronSourceRewardVideo"); }
void AdController::ShowUnityRewardedVideoAd() { noNetwork("ShowUnityRewardedVideoAd"); }

void AdController::onCreate() { instance = this; }

void AdController::onDestroy() {
  if (instance.get() == this) instance.reset();
}

WS_REGISTER(AdController) {}

}  // namespace game
