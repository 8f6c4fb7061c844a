#pragma once
// The games service of a world: the embedded LocalGamesService unless a real client (or a
// test's own) is installed in its place, and the active platform the game made current.
// The local service keeps its records in RecordsFile, beside the settings store; the app sets
// it for a player's own store and leaves it empty (records in memory) for tool and test runs.
#include <memory>
#include <string>

#include "engine/core/WorldSystem.h"
#include "engine/services/GamesServiceClient.h"
#include "engine/services/LocalGamesService.h"

namespace eng {

class GamesServices : public WorldSystem {
 public:
  static constexpr const char* kRecordsFileName = "games.db";
  static std::string RecordsFile;  // empty: the records live in memory

  static std::unique_ptr<WorldSystem> create(World& world, const WorldOptions& options);
  GamesServices(World& world, std::shared_ptr<GamesRecords> records, SignInAnswer headlessAnswer);
  ~GamesServices() override;

  GamesServiceClient& client() { return *client_; }
  // The embedded service, or null where another client is installed.
  LocalGamesService* local() const { return local_; }
  // Another client in place of the embedded one, before the game uses it.
  void install(std::unique_ptr<GamesServiceClient> client);

  // The client the game made its active platform (null until then).
  void activate() { active_ = client_; }
  GamesServiceClient* active() const { return active_; }

  void onFrameStart(World& world) override;
  void onShutdown(World& world) override;

 private:
  std::unique_ptr<LocalGamesService> own_;
  std::unique_ptr<GamesServiceClient> installed_;
  GamesServiceClient* client_ = nullptr;
  GamesServiceClient* active_ = nullptr;
  LocalGamesService* local_ = nullptr;
};

}  // namespace eng
