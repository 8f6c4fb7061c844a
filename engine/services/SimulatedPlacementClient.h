#pragma once
// Ad network 3 simulated in the game: a placement-based client. Once initialised its two
// placements load by themselves (the default one serves interstitials, the rewarded one
// rewarded videos), again after every show and after a load that filled nothing. A show
// ends in one result: Finished (played to the end), Skipped (closed before) or Failed
// (nothing ready, an unknown placement, or the show failed). "Unsupported" turns the whole
// network off, as on a platform it does not serve.
#include <string>

#include "engine/services/PlacementAdClient.h"
#include "engine/services/SimulatedAdSupply.h"

namespace eng {

class AdSimulation;

class SimulatedPlacementClient : public PlacementAdClient {
 public:
  static constexpr int kNetwork = 3;
  static constexpr const char* kName = "Ad network 3 (placements)";
  static constexpr const char* kDefaultPlacement = "video";
  static constexpr const char* kRewardedPlacement = "rewardedVideo";

  explicit SimulatedPlacementClient(AdSimulation& sim);

  bool isSupported() const override;
  void initialize(const std::string& gameId) override;
  bool isReady() const override { return isReady(kDefaultPlacement); }
  bool isReady(const std::string& placementId) const override;
  void show(const ShowOptions& options) override { show(kDefaultPlacement, options); }
  void show(const std::string& placementId, const ShowOptions& options) override;

  bool initialised() const { return initialised_; }

 private:
  enum class State { Empty, Loading, Ready };
  struct Placement {
    State state = State::Empty;
    ScriptedAd ad;
  };
  Placement* placement(const std::string& id);
  const Placement* placement(const std::string& id) const;
  SimulatedAdSupply& supplyOf(const std::string& id);
  void load(const std::string& id);
  void begin(std::string id, ScriptedAd ad, ShowOptions options);
  void report(const ShowOptions& options, ShowResult result);

  AdSimulation& sim_;
  SimulatedAdSupply interstitialSupply_;
  SimulatedAdSupply videoSupply_;
  Placement default_;
  Placement rewarded_;
  std::string gameId_;
  bool initialised_ = false;
};

}  // namespace eng
