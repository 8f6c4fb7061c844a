#pragma once
// Runs of the game from the start scene with the play services, on one in-memory settings
// store and one games-service records file that outlive each run, as a phone keeps them
// between launches. The network is unreachable (no configuration, no adverts), so the menu
// opens 8 s after the start (or after the first launch's gift). Nobody answers the games service's screens but the test, which
// presses their buttons.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/services/GamesServices.h"
#include "game/playservices/PlayServicesController.h"
#include "game/promotion/PromotionFixture.h"

namespace testing_support {

class PlayServicesFixture : public PromotionFixture {
 public:
  static constexpr const char* kWelcomeGift = "Pop-up canvas/Welcome gift pop-up";
  static constexpr const char* kSignInButton = "Sign-in screen/Panel/Sign in button";
  static constexpr const char* kNotNowButton = "Sign-in screen/Panel/Not now button";
  static constexpr const char* kLeaderboardButton = "Canvas/Menu page/Lower half/Leaderboard button";
  static constexpr const char* kAchievementsButton = "Canvas/Menu page/Lower half/Achievements button";
  static constexpr std::int64_t kFirstDay = 1798113600;  // 24 Dec 2026, 12:00 UTC

 protected:
  void SetUp() override;
  void TearDown() override;

  // A new world on the game's content whose games service keeps its records in this test's
  // file; the log starts empty.
  void newWorld();
  // A launch: the start scene (the first one's welcome gift claimed), then the menu once it has
  // slid in (its page action has run).
  void startRun();

  eng::LocalGamesService& games();
  game::PlayServicesController& play() { return *game::PlayServicesController::instance; }
  void tap(const std::string& path);  // the middle of the element, a frame per phase
  bool signInShown() { return games().signInScreen().showing(); }
  // Position of the first log line containing `part`, or -1.
  int lineOf(const std::string& part) const;

  std::filesystem::path folder;
  std::int64_t now = kFirstDay;  // the games service's clock
};

}  // namespace testing_support
