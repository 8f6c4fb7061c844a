/*
 * Hands out the adverts of an ad-unit network: each interstitial is a new object, but all draw
 * from one supply.
 */
#include "engine/services/SimulatedUnitClient.h"

#include "engine/core/Log.h"
#include "engine/services/SimulatedUnitInterstitial.h"

namespace eng {

// video_ keeps a reference to videoSupply_, which is declared before it and is therefore built
// first and destroyed last.
SimulatedUnitClient::SimulatedUnitClient(AdSimulation& sim)
    : sim_(sim),
      interstitialSupply_(sim, kNetwork, AdUnitKind::Interstitial),
      videoSupply_(sim, kNetwork, AdUnitKind::RewardedVideo),
      video_(sim, videoSupply_) {}

void SimulatedUnitClient::initialize(const std::string& appId) {
  Log::infof("ads: ", kName, " initialised with '", appId, "'");
}

std::shared_ptr<UnitInterstitialAd> SimulatedUnitClient::createInterstitial(const std::string& unitId) {
  return std::make_shared<SimulatedUnitInterstitial>(sim_, interstitialSupply_, unitId);
}

}  // namespace eng
