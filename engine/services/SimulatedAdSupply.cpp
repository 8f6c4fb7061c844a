/*
 * Decides for one network and kind how long a load takes and what it brings. Settings are fetched
 * from the simulation at each call, so a changed rate, script or seed counts from the next draw.
 * Latencies and chances share one generator, so the order of calls shapes the results.
 */
#include "engine/services/SimulatedAdSupply.h"

#include "engine/services/AdSimulation.h"

namespace eng {

SimulatedAdSupply::SimulatedAdSupply(AdSimulation& sim, int network, AdUnitKind kind)
    : sim_(sim), network_(network), kind_(kind) {}

SimulatedAdKindSettings& SimulatedAdSupply::mutableSettings() {
  return sim_.settings().network(network_).kind(kind_);
}

const SimulatedAdKindSettings& SimulatedAdSupply::settings() const {
  return sim_.settings().network(network_).kind(kind_);
}

// Each network and kind draws from its own stream of the seed, so they stay apart.
void SimulatedAdSupply::reseedIfChanged() {
  std::uint64_t seed = settings().seed;
  // seeded_ is needed because a seed of 0 equals the initial seededWith_.
  if (seeded_ && seed == seededWith_) return;
  // Network 1 gets streams 2 and 3, network 2 gets 4 and 5, network 3 gets 6 and 7, so none
  // coincide.
  std::uint64_t stream = static_cast<std::uint64_t>(network_) * 2 + (kind_ == AdUnitKind::Interstitial ? 0 : 1);
  random_.setSeed(seed * 0x9E3779B97F4A7C15ull + stream);
  seededWith_ = seed;
  seeded_ = true;
}

bool SimulatedAdSupply::chance(float rate) {
  // Rates of 0 and 1 are certain and use up no random number.
  if (rate <= 0) return false;
  if (rate >= 1) return true;
  return random_.value() < rate;
}

double SimulatedAdSupply::drawLatency() {
  reseedIfChanged();
  const auto& s = settings();
  if (s.latencyMax <= s.latencyMin) return s.latencyMin;
  return random_.range(s.latencyMin, s.latencyMax);
}

ScriptedAd SimulatedAdSupply::drawAd() {
  if (!sim_.online()) return ScriptedAd{false, false, std::nullopt};
  auto& s = mutableSettings();
  if (!s.script.empty()) {
    ScriptedAd next = s.script.front();
    s.script.pop_front();
    return next;
  }
  reseedIfChanged();
  ScriptedAd ad;
  ad.fills = chance(s.fillRate);
  // An advert that does not fill skips the second draw. With the default rates, 0.8 times 0.05,
  // about 4 loads in 100 fill and then fail to show.
  ad.failsToShow = ad.fills && chance(s.showFailureRate);
  return ad;
}

AdScreen::Advert SimulatedAdSupply::advert(const std::string& networkName, const std::string& unit,
                                           const ScriptedAd& ad) const {
  const auto& s = settings();
  return AdScreen::Advert{networkName, kind_, unit, s.advertLength, s.closeAfter, ad.viewer};
}

}  // namespace eng
