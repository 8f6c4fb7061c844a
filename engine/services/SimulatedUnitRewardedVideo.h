#pragma once
// The one rewarded-video object of the simulated ad network 2: loaded with a unit id, shown,
// loaded again. A failed show ends in its close, as the real network reports it.
#include <string>

#include "engine/services/SimulatedAdSupply.h"
#include "engine/services/UnitRewardedVideoAd.h"

namespace eng {

class AdSimulation;

class SimulatedUnitRewardedVideo : public UnitRewardedVideoAd {
 public:
  static constexpr double kRewardAmount = 1;
  static constexpr const char* kRewardType = "Reward";

  SimulatedUnitRewardedVideo(AdSimulation& sim, SimulatedAdSupply& supply);

  void loadAd(const AdRequest& request, const std::string& unitId) override;
  bool isLoaded() const override { return state_ == State::Loaded; }
  void show() override;

  // For the debug overlay and tests: "empty", "loading", "loaded".
  const char* stateName() const;

 private:
  enum class State { Empty, Loading, Loaded };
  void answerLoad();
  void begin(ScriptedAd ad);
  void onScreen(AdScreen::Moment moment, bool watched);
  void emit(Event<>& event);

  AdSimulation& sim_;
  SimulatedAdSupply& supply_;
  State state_ = State::Empty;
  std::string unitId_;
  ScriptedAd ad_;
};

}  // namespace eng
