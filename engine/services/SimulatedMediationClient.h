#pragma once
// Ad network 1 simulated in the game: a mediation-style client. Its rewarded videos load by
// themselves once that unit is initialised, again after every show, and again after a load
// that filled nothing; interstitials load when asked. Every event comes through the shared
// queue, so on a later frame.
#include <string>

#include "engine/services/MediationAdClient.h"
#include "engine/services/SimulatedAdSupply.h"

namespace eng {

class AdSimulation;

class SimulatedMediationClient : public MediationAdClient {
 public:
  static constexpr int kNetwork = 1;
  static constexpr const char* kName = "Ad network 1 (mediation)";
  static constexpr const char* kPlacement = "DefaultRewardedVideo";

  explicit SimulatedMediationClient(AdSimulation& sim);

  void init(const std::string& appKey, AdUnitKind unit) override;
  void shouldTrackNetworkState(bool track) override;
  void loadInterstitial() override;
  bool isInterstitialReady() const override { return interstitial_.state == State::Ready; }
  void showInterstitial() override;
  bool isRewardedVideoAvailable() const override { return video_.state == State::Ready; }
  void showRewardedVideo() override;
  void onApplicationPause(bool paused) override;
  void validateIntegration() override;

  // For the debug overlay and tests: "empty", "loading" or "ready", and whether one shows.
  const char* interstitialState() const { return stateName(interstitial_.state); }
  const char* videoState() const { return stateName(video_.state); }

 private:
  enum class State { Empty, Loading, Ready };
  struct Slot {
    State state = State::Empty;
    ScriptedAd ad;
    bool initialised = false;
  };
  static const char* stateName(State s);

  void loadVideo();
  void beginInterstitial(ScriptedAd ad);
  void beginVideo(ScriptedAd ad);
  void onVideoScreen(AdScreen::Moment moment, bool watched);
  void emit(Event<>& event);

  AdSimulation& sim_;
  SimulatedAdSupply interstitialSupply_;
  SimulatedAdSupply videoSupply_;
  Slot interstitial_;
  Slot video_;
  std::string appKey_;
  bool trackNetworkState_ = false;
};

}  // namespace eng
