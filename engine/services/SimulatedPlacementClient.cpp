/*
 * Runs two fixed placements that keep themselves filled and answers each show through the callback
 * in its options. Initialising starts both loads; a load that fills nothing starts another, and so
 * does a close or a failed show. The placement id travels through the queued steps and picks both
 * the slot and the supply, so the two placements never share an advert.
 */
#include "engine/services/SimulatedPlacementClient.h"

#include "engine/core/Log.h"
#include "engine/services/AdSimulation.h"

namespace eng {

SimulatedPlacementClient::SimulatedPlacementClient(AdSimulation& sim)
    : sim_(sim),
      interstitialSupply_(sim, kNetwork, AdUnitKind::Interstitial),
      videoSupply_(sim, kNetwork, AdUnitKind::RewardedVideo) {}

bool SimulatedPlacementClient::isSupported() const { return !sim_.settings().network(kNetwork).unsupported; }

SimulatedPlacementClient::Placement* SimulatedPlacementClient::placement(const std::string& id) {
  if (id == kDefaultPlacement) return &default_;
  if (id == kRewardedPlacement) return &rewarded_;
  return nullptr;
}

const SimulatedPlacementClient::Placement* SimulatedPlacementClient::placement(const std::string& id) const {
  return const_cast<SimulatedPlacementClient*>(this)->placement(id);
}

// An id other than the default one falls to the video supply, so callers check the id with
// placement() or isReady() first.
SimulatedAdSupply& SimulatedPlacementClient::supplyOf(const std::string& id) {
  return id == kDefaultPlacement ? interstitialSupply_ : videoSupply_;
}

void SimulatedPlacementClient::initialize(const std::string& gameId) {
  if (!isSupported()) {
    Log::infof("ads: ", kName, " is not supported on this platform");
    return;
  }
  // The first game id stays; later calls change nothing.
  if (initialised_) return;
  initialised_ = true;
  gameId_ = gameId;
  Log::infof("ads: ", kName, " initialised with game id ", gameId);
  load(kDefaultPlacement);
  load(kRewardedPlacement);
}

bool SimulatedPlacementClient::isReady(const std::string& placementId) const {
  const Placement* p = placement(placementId);
  return initialised_ && p && p->state == State::Ready;
}

void SimulatedPlacementClient::load(const std::string& id) {
  Placement* p = placement(id);
  if (!p || p->state != State::Empty) return;
  p->state = State::Loading;
  // The pointer refers to a member of this client, so it stays valid across the wait as long as
  // the client does.
  sim_.later(supplyOf(id).drawLatency(), [this, id, p] {
    p->ad = supplyOf(id).drawAd();
    p->state = p->ad.fills ? State::Ready : State::Empty;
    if (!p->ad.fills) load(id);  // it keeps trying
  });
}

void SimulatedPlacementClient::report(const ShowOptions& options, ShowResult result) {
  sim_.later(0, [cb = options.resultCallback, result] { cb(result); });
}

void SimulatedPlacementClient::show(const std::string& placementId, const ShowOptions& options) {
  Placement* p = placement(placementId);
  // This is also false for an unknown id, so the null pointer placement() gives for one is not
  // dereferenced below.
  if (!isReady(placementId)) {
    report(options, ShowResult::Failed);
    return;
  }
  p->state = State::Empty;
  sim_.later(0, [this, placementId, ad = p->ad, options] { begin(placementId, ad, options); });
}

void SimulatedPlacementClient::begin(std::string id, ScriptedAd ad, ShowOptions options) {
  auto listener = [this, id, options](AdScreen::Moment m, bool watched) {
    // Only the close yields a result, so a show that opened reports once, with watched choosing
    // between Finished and Skipped.
    if (m != AdScreen::Moment::Closed) return;
    report(options, watched ? ShowResult::Finished : ShowResult::Skipped);
    load(id);
  };
  if (ad.failsToShow || !sim_.screen().open(supplyOf(id).advert(kName, "placement " + id, ad), listener)) {
    report(options, ShowResult::Failed);
    load(id);
  }
}

}  // namespace eng
