#pragma once
// The embedded games service, the default on every machine: one local player, the game's
// achievements and leaderboards kept in GamesRecords, and in-game screens for sign-in,
// achievements and the leaderboard. A player who signed in once is known, so a later silent
// sign-in succeeds without a screen. Unlocking is reporting 100 percent, once (the first
// unlock's day stays); a leaderboard keeps the best score it was sent.
//
// Results wait for a later frame and arrive at its start on the main thread. Calls before
// initialize(), while nobody is signed in, or naming an id the game did not describe fail.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AchievementsScreen.h"
#include "engine/services/AdEventQueue.h"
#include "engine/services/GamesRecords.h"
#include "engine/services/GamesServiceClient.h"
#include "engine/services/LeaderboardScreen.h"
#include "engine/services/SignInAnswer.h"
#include "engine/services/SignInScreen.h"

namespace eng {

class World;

class LocalGamesService : public GamesServiceClient {
 public:
  static constexpr const char* kPlayerId = "local-player";
  static constexpr const char* kPlayerName = "You";
  using Clock = std::function<std::int64_t()>;  // seconds since 1970, UTC

  // headlessAnswer: who answers the screens of a headless world (SignInAnswer).
  LocalGamesService(World& world, std::shared_ptr<GamesRecords> records, SignInAnswer headlessAnswer);
  ~LocalGamesService() override;

  void enableDebugLog(bool on) override { debugLog_ = on; }
  void initialize(const GamesClientConfiguration& config) override;
  void describeGame(const GamesCatalogue& catalogue) override { catalogue_ = catalogue; }
  void setDefaultLeaderboard(const std::string& leaderboardId) override { defaultLeaderboard_ = leaderboardId; }
  bool isSignedIn() const override { return signedIn_; }
  void authenticate(bool silent, GamesResult done) override;
  void showLeaderboardUI() override;
  void showAchievementsUI() override;
  void reportProgress(const std::string& achievementId, double percent, GamesResult done) override;
  void reportScore(std::int64_t score, const std::string& leaderboardId, GamesResult done) override;
  std::string describe() const override;

  // Once a frame, at its start: the screens' back key, the headless answer, due results.
  void update();
  void shutdown();

  void setClock(Clock clock) { clock_ = std::move(clock); }
  void setHeadlessAnswer(SignInAnswer answer) { headlessAnswer_ = answer; }
  SignInScreen& signInScreen() { return signIn_; }
  AchievementsScreen& achievementsScreen() { return achievements_; }
  LeaderboardScreen& leaderboardScreen() { return leaderboard_; }
  GamesRecords& records() { return *records_; }
  const GamesCatalogue& catalogue() const { return catalogue_; }

  // "24 Dec 2026" (UTC, English month names, whatever the device's language).
  static std::string dayText(std::int64_t secondsSince1970);

 private:
  long long callFrame() const;  // the frame a call belongs to: its results come at the next one's start
  void answerLater(GamesResult done, bool success);
  void signInAnswered(bool signIn);
  void actForHeadlessPlayer();
  bool usable(const char* what) const;
  void debug(const std::string& line) const;
  std::vector<AchievementsScreen::Card> cards();

  World& world_;
  std::shared_ptr<GamesRecords> records_;
  SignInAnswer headlessAnswer_;
  Clock clock_;
  GamesCatalogue catalogue_;
  std::string defaultLeaderboard_;
  bool debugLog_ = false;
  bool initialised_ = false;
  bool signedIn_ = false;
  std::vector<GamesResult> waitingForSignIn_;  // every interactive sign-in the screen will answer
  AdEventQueue results_;
  SignInScreen signIn_;
  AchievementsScreen achievements_;
  LeaderboardScreen leaderboard_;
};

}  // namespace eng
