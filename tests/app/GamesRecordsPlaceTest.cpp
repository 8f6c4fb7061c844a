// Where a run keeps the games service's records: beside the settings store in the named data
// folder, and in memory for the runs that keep the player's progress out of reach (autopilot,
// campaign, screenshots without a data folder).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Startup.h"
#include "engine/core/World.h"
#include "engine/services/GamesServices.h"
#include "engine/store/Store.h"

namespace {

namespace fs = std::filesystem;

struct Run {
  const char* name;
  std::vector<std::string> args;  // DATA stands for the test's folder
  bool inFolder;
};

class GamesRecordsPlace : public testing::TestWithParam<Run> {
 protected:
  void SetUp() override {
    folder_ = fs::path(testing::TempDir()) / ("ws-records-place-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override {
    eng::Store::install(nullptr);
    eng::GamesServices::RecordsFile.clear();
    fs::remove_all(folder_);
  }
  app::AppOptions options() {
    std::vector<std::string> args{"wingsuit"};
    for (const std::string& a : GetParam().args) args.push_back(a == "DATA" ? folder_.string() : a);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    app::AppOptions opts;
    std::string error;
    EXPECT_TRUE(app::parseOptions(static_cast<int>(argv.size()), argv.data(), opts, error)) << error;
    return opts;
  }
  fs::path folder_;
};

}  // namespace

TEST_P(GamesRecordsPlace, FollowsTheSettingsStore) {
  app::installStore(options());
  eng::World world;
  eng::LocalGamesService* games = world.system<eng::GamesServices>()->local();
  ASSERT_NE(games, nullptr);
  EXPECT_EQ(games->records().inMemory(), !GetParam().inFolder);
  if (GetParam().inFolder) {
    EXPECT_EQ(fs::path(games->records().path()), folder_ / "games.db");
    EXPECT_TRUE(fs::exists(folder_ / "games.db"));
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, GamesRecordsPlace,
                         testing::Values(Run{"DataFolder", {"--headless", "--data-dir", "DATA"}, true},
                                         Run{"AutopilotLevel", {"--headless", "--autoplay", "--level", "1"}, false},
                                         Run{"Campaign", {"--autoplay-campaign", "2"}, false},
                                         Run{"Screenshot", {"--screenshot", "shot.png"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });
