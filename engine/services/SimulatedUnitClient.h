#pragma once
// Ad network 2 simulated in the game: a unit-based client with an interstitial object per
// load and one shared rewarded-video object.
#include <memory>
#include <string>

#include "engine/services/SimulatedAdSupply.h"
#include "engine/services/SimulatedUnitRewardedVideo.h"
#include "engine/services/UnitAdClient.h"

namespace eng {

class AdSimulation;

class SimulatedUnitClient : public UnitAdClient {
 public:
  static constexpr int kNetwork = 2;
  static constexpr const char* kName = "Ad network 2 (ad units)";

  explicit SimulatedUnitClient(AdSimulation& sim);

  void initialize(const std::string& appId) override;
  std::shared_ptr<UnitInterstitialAd> createInterstitial(const std::string& unitId) override;
  UnitRewardedVideoAd& rewardedVideo() override { return video_; }
  const SimulatedUnitRewardedVideo& simulatedVideo() const { return video_; }

 private:
  AdSimulation& sim_;
  SimulatedAdSupply interstitialSupply_;
  SimulatedAdSupply videoSupply_;
  SimulatedUnitRewardedVideo video_;
};

}  // namespace eng
