#pragma once
// The world's push client, behind its interface: the embedded local scheduler unless a push
// service's REST endpoint is named (PushServices::endpointOverride, set from the command line,
// else WS_PUSH_URL), and the calendar clock reminders are timed by. The scheduler keeps its
// reminders in "push.db" beside the settings file, or in memory when the settings store is
// not a file (tests, throw-away runs), so such runs never touch a player's folder.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/WallClock.h"
#include "engine/core/WorldSystem.h"
#include "engine/services/PushClient.h"

namespace eng {

class LocalPushScheduler;

class PushServices : public WorldSystem {
 public:
  static constexpr const char* kEndpointVariable = "WS_PUSH_URL";
  static constexpr const char* kUnregisteredVariable = "WS_PUSH_UNREGISTERED";
  static constexpr const char* kFileName = "push.db";
  // From the command line; wins over the environment. Empty: none named.
  static std::string endpointOverride;

  static std::unique_ptr<WorldSystem> create(World& world, const WorldOptions& options);
  PushServices(World& world, const std::string& endpoint);
  ~PushServices() override;

  PushClient& client() { return *client_; }
  // The local scheduler, or null when another client serves.
  LocalPushScheduler* localScheduler() const { return local_; }
  // A client of the caller's own (a test's, a real one) in place of the current one.
  void install(std::unique_ptr<PushClient> client);
  // The local scheduler on its own file (empty: in memory), in place of the current client.
  LocalPushScheduler& useLocalScheduler(const std::string& path, bool registered = true);

  const WallClock& clock() const;
  // Every reader of the clock (the scheduler too) follows it from now on.
  void setClock(std::shared_ptr<WallClock> clock);

  // The reminder file beside the installed settings file; empty when the store is not a file.
  static std::string defaultFilePath();
  // The endpoint named for this run (override, else the environment); empty for none.
  static std::string namedEndpoint();

  void onFrameStart(World& world) override;
  void onShutdown(World& world) override;

 private:
  class FollowingClock;

  World& world_;
  std::shared_ptr<FollowingClock> clock_;
  std::unique_ptr<PushClient> client_;
  LocalPushScheduler* local_ = nullptr;
};

}  // namespace eng
