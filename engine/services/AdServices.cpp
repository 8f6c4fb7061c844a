/*
 * Starts each of the three network slots on a simulated client and lets a caller swap another in.
 * The accessors read plain pointers, and install() redirects the one for its interface and nulls
 * the matching simulated pointer. One simulation serves the three simulated clients and keeps
 * running from the frame start even after a swap.
 */
#include "engine/services/AdServices.h"

#include "engine/core/World.h"
#include "engine/services/SimulatedMediationClient.h"
#include "engine/services/SimulatedPlacementClient.h"
#include "engine/services/SimulatedUnitClient.h"

namespace eng {

std::unique_ptr<WorldSystem> AdServices::create(World& world, const WorldOptions&) {
  return std::make_unique<AdServices>(world, SimulatedAdSettings::fromEnvironment());
}

// sim_ is declared before the clients, so it is built before they are handed *sim_ and destroyed
// after them.
AdServices::AdServices(World& world, SimulatedAdSettings settings)
    : sim_(std::make_unique<AdSimulation>(world, std::move(settings))),
      ownMediation_(std::make_unique<SimulatedMediationClient>(*sim_)),
      ownUnitBased_(std::make_unique<SimulatedUnitClient>(*sim_)),
      ownPlacementBased_(std::make_unique<SimulatedPlacementClient>(*sim_)),
      mediation_(ownMediation_.get()),
      unitBased_(ownUnitBased_.get()),
      placementBased_(ownPlacementBased_.get()),
      simMediation_(ownMediation_.get()),
      simUnitBased_(ownUnitBased_.get()),
      simPlacementBased_(ownPlacementBased_.get()) {}

// Deleting the simulated clients needs their full types, which the header only forward-declares.
AdServices::~AdServices() = default;

// Null leaves the current client in place. A second install destroys the client of the first, so a
// reference taken earlier from mediation() must not be kept across it.
void AdServices::install(std::unique_ptr<MediationAdClient> client) {
  if (!client) return;
  installedMediation_ = std::move(client);
  mediation_ = installedMediation_.get();
  simMediation_ = nullptr;
}

void AdServices::install(std::unique_ptr<UnitAdClient> client) {
  if (!client) return;
  installedUnitBased_ = std::move(client);
  unitBased_ = installedUnitBased_.get();
  simUnitBased_ = nullptr;
}

void AdServices::install(std::unique_ptr<PlacementAdClient> client) {
  if (!client) return;
  installedPlacementBased_ = std::move(client);
  placementBased_ = installedPlacementBased_.get();
  simPlacementBased_ = nullptr;
}

void AdServices::onFrameStart(World&) { sim_->update(); }

void AdServices::onShutdown(World&) { sim_->shutdown(); }

WS_REGISTER_SYSTEM(AdServices, 30)

}  // namespace eng
