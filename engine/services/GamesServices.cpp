/*
 * Forwards one world's games traffic through client_, which is the embedded service until
 * install() swaps another in. The embedded service stays owned by own_ either way, so shutdown
 * reaches it even after a swap.
 */
#include "engine/services/GamesServices.h"

#include "engine/core/World.h"

namespace eng {

std::string GamesServices::RecordsFile;

std::unique_ptr<WorldSystem> GamesServices::create(World& world, const WorldOptions&) {
  return std::make_unique<GamesServices>(world, std::make_shared<GamesRecords>(RecordsFile),
                                         headlessSignInAnswerFromEnvironment());
}

GamesServices::GamesServices(World& world, std::shared_ptr<GamesRecords> records, SignInAnswer headlessAnswer)
    : own_(std::make_unique<LocalGamesService>(world, std::move(records), headlessAnswer)),
      client_(own_.get()),
      local_(own_.get()) {}

GamesServices::~GamesServices() = default;

void GamesServices::install(std::unique_ptr<GamesServiceClient> client) {
  if (!client) return;
  installed_ = std::move(client);
  client_ = installed_.get();
  // Null stops the embedded service's frame updates.
  local_ = nullptr;
  // An active platform follows the swap; before activate() it stays null.
  if (active_) active_ = client_;
}

void GamesServices::onFrameStart(World&) {
  if (local_) local_->update();
}

void GamesServices::onShutdown(World&) { own_->shutdown(); }

WS_REGISTER_SYSTEM(GamesServices, 35)

}  // namespace eng
