#pragma once
// The settings of the simulated ad networks, per network and per kind of advert, with the
// headless viewer. Defaults live here; the environment overrides them (see README,
// "Settings"): WS_AD<n>_<KIND>_<FIELD>, else WS_AD<n>_<FIELD>, else WS_AD_<KIND>_<FIELD>,
// else WS_AD_<FIELD>, with n 1..3, KIND INTERSTITIAL or VIDEO, and FIELD one of FILL,
// LATENCY, SHOW_FAIL, LENGTH, CLOSE_AFTER, PAYS, SEED, SCRIPT.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AdTypes.h"
#include "engine/services/AdViewer.h"

namespace eng {

// When a fully watched rewarded video pays: before its close, after it, or never.
enum class AdPayout { BeforeClose, AfterClose, Never };

// One scripted advert, taken by the next load of its network and kind instead of the chances.
struct ScriptedAd {
  bool fills = true;
  bool failsToShow = false;
  std::optional<AdViewer> viewer;  // what the viewer does with it; none: the viewer setting

  // One entry of a script: "fill", "nofill", "showfail", or a viewer ("watch", "close:S",
  // "click:S"), which fills.
  static std::optional<ScriptedAd> parse(const std::string& entry);
};

struct SimulatedAdKindSettings {
  float fillRate = 0.8f;         // 0..1: the chance that a load fills
  float latencyMin = 1;          // seconds of real time from a load to its answer
  float latencyMax = 3;
  float showFailureRate = 0.05f; // 0..1: the chance that a filled advert fails to show
  float advertLength = 15;       // seconds of real time
  float closeAfter = 5;          // seconds until the close button shows
  AdPayout payout = AdPayout::BeforeClose;
  std::uint64_t seed = 1;        // of this kind's own generator
  std::deque<ScriptedAd> script; // taken first, one entry per load
};

struct SimulatedAdNetworkSettings {
  SimulatedAdKindSettings interstitial;
  SimulatedAdKindSettings rewardedVideo;
  bool unsupported = false;  // the placement-based network: the platform does not support it

  SimulatedAdKindSettings& kind(AdUnitKind k) {
    return k == AdUnitKind::Interstitial ? interstitial : rewardedVideo;
  }
  const SimulatedAdKindSettings& kind(AdUnitKind k) const {
    return k == AdUnitKind::Interstitial ? interstitial : rewardedVideo;
  }
};

struct SimulatedAdSettings {
  static constexpr int kNetworks = 3;

  std::array<SimulatedAdNetworkSettings, kNetworks> networks;  // [0] is network 1
  // The headless viewer (WS_AD_VIEWER): it closes adverts at once unless told otherwise, so
  // a headless run (tests, the autopilot) loses no time to them. In a window the player
  // presses the advert's buttons.
  AdViewer headlessViewer{AdViewer::Action::Close, 0};

  SimulatedAdSettings();
  SimulatedAdNetworkSettings& network(int number) { return networks.at(static_cast<size_t>(number - 1)); }
  const SimulatedAdNetworkSettings& network(int number) const {
    return networks.at(static_cast<size_t>(number - 1));
  }

  // The defaults with every WS_AD variable of the process environment applied. A value that
  // does not read is logged as an error and leaves the default.
  static SimulatedAdSettings fromEnvironment();
  // The same from any lookup (tests): null for a variable that is not set.
  using Lookup = std::function<const char*(const std::string& name)>;
  static SimulatedAdSettings read(const Lookup& lookup);
};

}  // namespace eng
