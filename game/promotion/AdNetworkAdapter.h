#pragma once
// What both ad adapters share (AdController, which falls back from one network to another,
// and the test page's AdsDisplayCheck, which never does): the networks' identifiers, the
// flags that stop double loads and double shows, the start-up, the loads, network 3's shows
// and every event handler. The networks are reached only through the engine's interfaces.
//
// Every rewarded video this adapter starts ends in exactly one VideoWatchedSuccessfully of
// AdManager, true only when the network paid before the end: on its close (networks 1 and
// 2), its result (network 3), or its failure to show (false). A request that starts no video
// (nothing ready, one showing already) reports nothing here. Both adapters hear network 1's
// events and network 2's shared rewarded video: each handles only the shows it started, and
// the shared video's load answers only when it asked for the load.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/services/AdTypes.h"

namespace eng {
class AdServices;
class UnitInterstitialAd;
class UnitRewardedVideoAd;
}  // namespace eng

namespace game {

class AdNetworkAdapter : public eng::Component {
  WS_COMPONENT(AdNetworkAdapter)
 public:
  static constexpr const char* kVideoNotReady = "Video not ready to display";
  static constexpr const char* kVideoNotReadyDashed = "--------- Video not ready to display";

  // Network 2's interstitial being loaded or loaded; none after it closed or failed.
  std::shared_ptr<eng::UnitInterstitialAd> AdmobInterstitial;
  eng::UnitRewardedVideoAd* AdmobRewardBasedVideo = nullptr;  // network 2's shared video
  std::string AdmobAdUnitID;  // network 2 interstitial unit; also its initialisation
  std::string AdmobRewardID;  // network 2 rewarded unit
  std::string UnityGameID;    // network 3 game id
  std::string IronSourceID = "8e3a41c5";  // network 1 app key (the maker's account)
  std::string UnityPlacementId = "rewardedVideo";
  bool IsUnityVideoRequested = false;             // a network 3 video is on screen
  bool IsUnityAdRequested = false;                // a network 3 interstitial is on screen
  bool IsRequestedAdmobRewardBasedVideo = false;  // a network 2 video load is outstanding
  bool IsRewardVideoRequested = false;            // a video of any network is showing
  bool IsVideoRewarded = false;                   // the video showing has earned its reward
  bool IsEnableUnityInterstital = false;          // network 3 may serve interstitials
  bool IsEnableUnityReward = false;               // network 3 may serve rewarded videos
  int RequestCount = 0;                           // retries of a failed network 2 video load, 0..1

  // --- operations (here on one network each, without toasts; the adapters build on them)
  void RequestAdmobInterstitial();
  virtual void ShowAdmobInterstitial();
  void LoadIronSourceInterstitial();
  bool IsIronSourceInterstitialAvailable();
  virtual void ShowIronSourceInterstitial();
  void ShowUnityAd();
  void RequestAdmobRewardBasedVideo();
  virtual void ShowAdmobRewardBasedVideo();
  bool IsIronSourceRewardVideoAvailable();
  virtual void ShowIronSourceRewardVideo();
  void ShowUnityRewardedVideoAd();
  void ValidateIntegration();
  eng::AdRequest CreateAdRequest();

  // --- network 2 interstitial events
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeftApplication();
  // --- network 2 rewarded-video events
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();
  // --- network 3 results
  void AdCallbackhandler(eng::ShowResult result);
  void VideoAdCallbackhandler(eng::ShowResult result);
  // --- network 1 events
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const eng::AdError& error);
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const eng::AdError& error);
  void InterstitialAdClickedEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdClosedEvent();
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdRewardedEvent(const std::string& placement);
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdShowFailedEvent(const eng::AdError& error);
  void OnApplicationPause(bool paused);

  // The network whose rewarded video this adapter has on screen: 1..3, 0 for none.
  int videoShowing() const { return videoShowing_; }
  bool isAdmobInterstitialLoaded();
  bool isAdmobRewardedVideoLoaded();

  void onStart() override;
  void onFocusPause(bool paused) override;

 protected:
  // A network 3 advert failed to show: AdController tries the other networks, the test page
  // does not.
  virtual void unityInterstitialFailed();
  virtual void unityVideoFailed();

  eng::AdServices* ads() const;
  // Starts network 1's (1) or 2's (2) rewarded video, flags first; a call that fails is
  // reported as a failed show.
  void startVideo(int network);
  // Starts network 1's interstitial (1) or network 2's loaded one (2).
  void showInterstitialOf(int network);
  // The one report of the video this adapter started; clears the flags.
  void reportVideo(bool rewarded);
  // A show that failed inside its call: reported on the next frame, as a network would, so the
  // caller hears back after its call returned; until then the video counts as showing.
  void reportFailedShowLater();
  void toast(const std::string& text);
  // A call into a network client: an exception is logged at error level and never reaches
  // the caller (a button handler). False when it threw.
  bool platformCall(const char* what, const std::function<void()>& call);
  bool platformQuery(const char* what, const std::function<bool()>& query);

 private:
  void startNetwork2();
  void startNetwork1();
  void subscribeNetwork1Interstitial();
  void subscribeNetwork1Video();
  void subscribeAdmobInterstitial();
  eng::Routine failedShowNextFrame();

  int videoShowing_ = 0;
  bool ironSourceInterstitialShowing_ = false;
};

}  // namespace game
