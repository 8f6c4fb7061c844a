/*
 * Picks the world's push client and drives it once a frame. A named endpoint gives the REST
 * client, otherwise the local scheduler is used, with its file beside the game's store. Every
 * client comes in through install(), which refuses null, so after the constructor client_ is set
 * and the frame and shutdown hooks use it unchecked.
 */
#include "engine/services/PushServices.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/LocalPushScheduler.h"
#include "engine/services/RestPushClient.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"

namespace eng {

std::string PushServices::endpointOverride;

// The scheduler is given this wrapper rather than the clock inside it, so setClock() also reaches
// a scheduler that already exists.
class PushServices::FollowingClock final : public WallClock {
 public:
  std::shared_ptr<WallClock> inner = std::make_shared<SystemWallClock>();
  DateTime utcNow() const override { return inner->utcNow(); }
  std::int64_t localOffset(DateTime utc) const override { return inner->localOffset(utc); }
};

std::unique_ptr<WorldSystem> PushServices::create(World& world, const WorldOptions&) {
  return std::make_unique<PushServices>(world, namedEndpoint());
}

std::string PushServices::namedEndpoint() {
  // The override wins over the environment; an empty result from both selects the local scheduler.
  if (!endpointOverride.empty()) return endpointOverride;
  const char* env = std::getenv(kEndpointVariable);
  return env ? env : "";
}

std::string PushServices::defaultFilePath() {
  auto* file = dynamic_cast<SqliteStore*>(Store::shared().get());
  // Without a SQLite store that has a path there is no folder to share, and the answer is empty.
  if (!file || file->path().empty()) return {};
  return (std::filesystem::path(file->path()).parent_path() / kFileName).string();
}

PushServices::PushServices(World& world, const std::string& endpoint)
    : world_(world), clock_(std::make_shared<FollowingClock>()) {
  if (!endpoint.empty()) {
    install(std::make_unique<RestPushClient>(world, endpoint));
    return;
  }
  const char* unregistered = std::getenv(kUnregisteredVariable);
  // Only the exact value "1" makes the device unregistered; unset, "0" or "true" leave it
  // registered.
  useLocalScheduler(defaultFilePath(), !(unregistered && std::string(unregistered) == "1"));
}

PushServices::~PushServices() = default;

void PushServices::install(std::unique_ptr<PushClient> client) {
  if (!client) return;
  // The old client is shut down while still whole; the assignment below destroys it.
  if (client_) client_->shutdown();
  client_ = std::move(client);
  // Null when the new client is not the local scheduler.
  local_ = dynamic_cast<LocalPushScheduler*>(client_.get());
}

LocalPushScheduler& PushServices::useLocalScheduler(const std::string& path, bool registered) {
  auto scheduler = std::make_unique<LocalPushScheduler>(world_, clock_, path, registered);
  // Taken before the move; the reference stays good because only ownership passes to install(),
  // not the object.
  LocalPushScheduler& s = *scheduler;
  install(std::move(scheduler));
  return s;
}

const WallClock& PushServices::clock() const { return *clock_; }

void PushServices::setClock(std::shared_ptr<WallClock> clock) {
  if (clock) clock_->inner = std::move(clock);
}

void PushServices::onFrameStart(World&) { client_->update(); }

void PushServices::onShutdown(World&) { client_->shutdown(); }

WS_REGISTER_SYSTEM(PushServices, 45)

}  // namespace eng
