#pragma once
// A mediation-style ad network: one client initialised with an app key per ad-unit kind. Its
// rewarded videos load by themselves once the rewarded-video unit is initialised; interstitials
// load when asked. Events arrive on the main thread, on a later frame than the call that
// caused them; a subscriber passes its owner so a destroyed one is never called.
#include <string>

#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"

namespace eng {

class MediationAdClient {
 public:
  virtual ~MediationAdClient() = default;

  virtual void init(const std::string& appKey, AdUnitKind unit) = 0;
  virtual void shouldTrackNetworkState(bool track) = 0;
  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialReady() const = 0;
  virtual void showInterstitial() = 0;
  virtual bool isRewardedVideoAvailable() const = 0;
  virtual void showRewardedVideo() = 0;
  virtual void onApplicationPause(bool paused) = 0;
  virtual void validateIntegration() = 0;

  // Interstitial events.
  Event<> interstitialAdReady;
  Event<const AdError&> interstitialAdLoadFailed;
  Event<> interstitialAdShowSucceeded;
  Event<const AdError&> interstitialAdShowFailed;
  Event<> interstitialAdClicked;
  Event<> interstitialAdOpened;
  Event<> interstitialAdClosed;
  // Rewarded-video events; the payout names its placement.
  Event<> rewardedVideoAdOpened;
  Event<> rewardedVideoAdClosed;
  Event<bool> rewardedVideoAvailabilityChanged;
  Event<> rewardedVideoAdStarted;
  Event<> rewardedVideoAdEnded;
  Event<const std::string&> rewardedVideoAdRewarded;
  Event<const AdError&> rewardedVideoAdShowFailed;
};

}  // namespace eng
