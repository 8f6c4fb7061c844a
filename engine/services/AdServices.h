#pragma once
// The three ad networks of a world, behind their interfaces: a mediation-style network
// (network 1), a unit-based one (network 2) and a placement-based one (network 3). Each is
// simulated in the game unless a real client is installed in its place. The simulation reads
// its settings from the environment when the world is made (SimulatedAdSettings) and runs on
// the real-time clock at every frame start.
#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/services/AdSimulation.h"
#include "engine/services/MediationAdClient.h"
#include "engine/services/PlacementAdClient.h"
#include "engine/services/UnitAdClient.h"

namespace eng {

class SimulatedMediationClient;
class SimulatedPlacementClient;
class SimulatedUnitClient;

class AdServices : public WorldSystem {
 public:
  static std::unique_ptr<WorldSystem> create(World& world, const WorldOptions& options);
  AdServices(World& world, SimulatedAdSettings settings);
  ~AdServices() override;

  MediationAdClient& mediation() { return *mediation_; }
  UnitAdClient& unitBased() { return *unitBased_; }
  PlacementAdClient& placementBased() { return *placementBased_; }

  // A real client (or a test's own) in place of a simulated one, before the game uses it.
  // The simulated one stays alive (events it queued find it) but is no longer reached.
  void install(std::unique_ptr<MediationAdClient> client);
  void install(std::unique_ptr<UnitAdClient> client);
  void install(std::unique_ptr<PlacementAdClient> client);

  // The simulation: its settings, scripts and advert screen (tests, the debug overlay).
  AdSimulation& simulation() { return *sim_; }
  // The simulated clients, or null where a real one is installed.
  SimulatedMediationClient* simulatedMediation() const { return simMediation_; }
  SimulatedUnitClient* simulatedUnitBased() const { return simUnitBased_; }
  SimulatedPlacementClient* simulatedPlacementBased() const { return simPlacementBased_; }

  void onFrameStart(World& world) override;
  void onShutdown(World& world) override;

 private:
  std::unique_ptr<AdSimulation> sim_;
  std::unique_ptr<SimulatedMediationClient> ownMediation_;
  std::unique_ptr<SimulatedUnitClient> ownUnitBased_;
  std::unique_ptr<SimulatedPlacementClient> ownPlacementBased_;
  std::unique_ptr<MediationAdClient> installedMediation_;
  std::unique_ptr<UnitAdClient> installedUnitBased_;
  std::unique_ptr<PlacementAdClient> installedPlacementBased_;
  MediationAdClient* mediation_ = nullptr;
  UnitAdClient* unitBased_ = nullptr;
  PlacementAdClient* placementBased_ = nullptr;
  SimulatedMediationClient* simMediation_ = nullptr;
  SimulatedUnitClient* simUnitBased_ = nullptr;
  SimulatedPlacementClient* simPlacementBased_ = nullptr;
};

}  // namespace eng
