#pragma once
// Where one simulated network's adverts of one kind come from: how long a load takes and
// whether it fills and will show, taken from the kind's script first and otherwise from its
// chances, drawn from its own seeded generator so one kind's draws never shift another's.
// Offline nothing fills (and the script waits).
#include <string>

#include "engine/core/Random.h"
#include "engine/services/AdScreen.h"
#include "engine/services/AdTypes.h"
#include "engine/services/SimulatedAdSettings.h"

namespace eng {

class AdSimulation;

class SimulatedAdSupply {
 public:
  SimulatedAdSupply(AdSimulation& sim, int network, AdUnitKind kind);

  const SimulatedAdKindSettings& settings() const;
  // Seconds of real time until a load started now answers.
  double drawLatency();
  // The advert a load finishing now gets; fills is false for none.
  ScriptedAd drawAd();
  // What the screen shows for an advert of this kind.
  AdScreen::Advert advert(const std::string& networkName, const std::string& unit,
                          const ScriptedAd& ad) const;

 private:
  SimulatedAdKindSettings& mutableSettings();
  void reseedIfChanged();
  bool chance(float rate);

  AdSimulation& sim_;
  int network_;
  AdUnitKind kind_;
  Random random_;
  std::uint64_t seededWith_ = 0;
  bool seeded_ = false;
};

}  // namespace eng
