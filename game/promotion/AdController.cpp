/*
 * Decides at the moment of showing which of three ad networks gets the advert. Each show method
 * tests its own network first and then the others in a fixed order, passing the chosen number to
 * the base class: 1 for IronSource, 2 for Admob. Unity, the third, goes through its own show
 * calls. The readiness checks and flags are inherited from AdNetworkAdapter, and the two Unity
 * failure hooks turn to the other two networks.
 */
#include "game/promotion/AdController.h"

#include "engine/core/Log.h"

namespace game {

eng::Ref<AdController> AdController::instance;

namespace {

const char* flag(bool b) { return b ? "True" : "False"; }

}  // namespace

void AdController::onCreate() { instance = this; }

void AdController::onDestroy() {
  // Cleared only while it still points here, so destroying an instance that was already replaced
  // leaves its successor reachable.
  if (instance.get() == this) instance.reset();
}

// ---------------------------------------------------------------- interstitials

void AdController::ShowAdmobInterstitial() {
  eng::Log::info("------- ShowAdmobInterstitial");
  // The first two branches test that an advert is ready; the Unity branch tests only its enable
  // flag, so a Unity advert that cannot show is dealt with in unityInterstitialFailed.
  if (isAdmobInterstitialLoaded()) {
    eng::Log::info("------- Admob interstitial Show");
    showInterstitialOf(2);
  } else if (IsIronSourceInterstitialAvailable()) {
    eng::Log::info("------- Admob interstitial not loaded: falling back to IronSource");
    ShowIronSourceInterstitial();
  } else if (IsEnableUnityInterstital) {
    eng::Log::info("------- Admob interstitial not loaded: falling back to Unity");
    ShowUnityAd();
  }
}

void AdController::ShowIronSourceInterstitial() {
  eng::Log::infof("------- ShowIronSourceInterstitial available=", flag(IsIronSourceInterstitialAvailable()),
                  " IsEnableUnityInterstital=", flag(IsEnableUnityInterstital));
  if (IsIronSourceInterstitialAvailable()) {
    eng::Log::info("------- IronSource interstitial Show");
    showInterstitialOf(1);
  } else if (isAdmobInterstitialLoaded()) {
    eng::Log::info("------- IronSource interstitial not ready: falling back to Admob");
    showInterstitialOf(2);
  } else if (IsEnableUnityInterstital) {
    eng::Log::info("------- IronSource interstitial not ready: falling back to Unity");
    ShowUnityAd();
  } else {
    eng::Log::info("------- Interstital ads not ready to display");
  }
}

void AdController::unityInterstitialFailed() {
  // Unity's flag is not tested here, since Unity is what has just failed.
  if (isAdmobInterstitialLoaded()) {
    eng::Log::info("------- Unity interstitial failed: falling back to Admob");
    showInterstitialOf(2);
  } else if (IsIronSourceInterstitialAvailable()) {
    eng::Log::info("------- Unity interstitial failed: falling back to IronSource");
    ShowIronSourceInterstitial();
  } else {
    eng::Log::info("------- Unity interstitial failed and no other network is ready");
  }
}

// ---------------------------------------------------------------- rewarded videos

void AdController::ShowAdmobRewardBasedVideo() {
  eng::Log::infof("------- ShowAdmobRewardBasedVideo isLoaded=", flag(isAdmobRewardedVideoLoaded()));
  // Must come before any startVideo: a second request returns here and leaves the video in
  // progress and its pending result alone.
  if (IsRewardVideoRequested || videoShowing()) {
    eng::Log::info("------- A reward video is showing already");
    return;
  }
  if (isAdmobRewardedVideoLoaded()) {
    eng::Log::info("------- Admob reward based video Show");
    startVideo(2);
  } else if (IsIronSourceRewardVideoAvailable()) {
    eng::Log::info("------- Admob reward based video not loaded: falling back to IronSource");
    startVideo(1);
  } else if (IsEnableUnityReward) {
    eng::Log::info("------- Admob reward based video not loaded: falling back to Unity");
    ShowUnityRewardedVideoAd();
  } else {
    // With all three choices used up the player gets a toast, and no video is started.
    toast(kVideoNotReadyDashed);
    eng::Log::info(kVideoNotReadyDashed);
  }
}

void AdController::ShowIronSourceRewardVideo() {
  eng::Log::infof("------- ShowIronSourceRewardVideo available=", flag(IsIronSourceRewardVideoAvailable()),
                  " IsEnableUnityReward=", flag(IsEnableUnityReward));
  if (IsRewardVideoRequested || videoShowing()) {
    eng::Log::info("------- A reward video is showing already");
    return;
  }
  if (IsIronSourceRewardVideoAvailable()) {
    eng::Log::info("------- IronSource reward video Show");
    startVideo(1);
  } else if (isAdmobRewardedVideoLoaded()) {
    eng::Log::info("------- IronSource reward video not available: falling back to Admob");
    startVideo(2);
  } else if (IsEnableUnityReward) {
    eng::Log::info("------- IronSource reward video not available: falling back to Unity");
    ShowUnityRewardedVideoAd();
  } else {
    toast(kVideoNotReady);
    eng::Log::info(kVideoNotReady);
  }
}

// Falls back once; the fallback's own close reports the result. With nothing to fall back
// on the failed show is reported at once, so the caller is never left waiting.
void AdController::unityVideoFailed() {
  // Calls startVideo directly because the public show methods return early while
  // IsRewardVideoRequested is set.
  if (IsIronSourceRewardVideoAvailable()) {
    eng::Log::info("------- Unity video failed: falling back to IronSource");
    startVideo(1);
  } else if (isAdmobRewardedVideoLoaded()) {
    eng::Log::info("------- Unity video failed: falling back to Admob");
    startVideo(2);
  } else {
    toast(kVideoNotReady);
    eng::Log::info(kVideoNotReady);
    reportVideo(false);
  }
}

WS_REGISTER(AdController) { t.base<AdNetworkAdapter>(); }

}  // namespace game
