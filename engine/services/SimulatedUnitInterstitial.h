#pragma once
// One interstitial of the simulated ad network 2: loaded once, shown once; a failed show
// ends in its close, as the real network reports it. After destroy() it sends nothing.
#include <memory>
#include <string>

#include "engine/services/SimulatedAdSupply.h"
#include "engine/services/UnitInterstitialAd.h"

namespace eng {

class AdSimulation;

class SimulatedUnitInterstitial : public UnitInterstitialAd,
                                  public std::enable_shared_from_this<SimulatedUnitInterstitial> {
 public:
  SimulatedUnitInterstitial(AdSimulation& sim, SimulatedAdSupply& supply, std::string unitId);

  void loadAd(const AdRequest& request) override;
  bool isLoaded() const override { return state_ == State::Loaded; }
  void show() override;
  void destroy() override { state_ = State::Destroyed; }

  // For the debug overlay and tests: "new", "loading", "loaded", "shown", "failed", "destroyed".
  const char* stateName() const;

 private:
  enum class State { New, Loading, Loaded, Shown, Failed, Destroyed };
  // Runs fn on a later frame unless this object is gone or destroyed by then.
  void later(double seconds, void (SimulatedUnitInterstitial::*fn)());
  void answerLoad();
  void begin();
  void emitClosed() { onAdClosed(); }
  void emitOpening() { onAdOpening(); }
  void emitLeaving() { onAdLeavingApplication(); }

  AdSimulation& sim_;
  SimulatedAdSupply& supply_;
  std::string unitId_;
  State state_ = State::New;
  ScriptedAd ad_;
};

}  // namespace eng
