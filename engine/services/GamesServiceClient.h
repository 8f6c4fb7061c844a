#pragma once
// A games service as the game uses it: sign-in, the service's own leaderboard and achievement
// screens, achievement progress and score posts. Every result reaches its callback on a later
// frame on the main thread, never inside the call. The embedded default is LocalGamesService;
// a platform's client library goes behind the same operations.
#include <cstdint>
#include <string>

#include "engine/services/GamesTypes.h"

namespace eng {

class GamesServiceClient {
 public:
  virtual ~GamesServiceClient() = default;

  virtual void enableDebugLog(bool on) = 0;
  virtual void initialize(const GamesClientConfiguration& config) = 0;
  // The game's achievements and leaderboards (a real service knows them from the account).
  virtual void describeGame(const GamesCatalogue& catalogue) = 0;
  // The leaderboard its screen opens on.
  virtual void setDefaultLeaderboard(const std::string& leaderboardId) = 0;

  virtual bool isSignedIn() const = 0;
  // silent: only a player the service already knows, with no screen; otherwise the service's
  // sign-in screen when nobody is signed in.
  virtual void authenticate(bool silent, GamesResult done) = 0;

  virtual void showLeaderboardUI() = 0;
  virtual void showAchievementsUI() = 0;
  // percent: 0..100; 100 unlocks.
  virtual void reportProgress(const std::string& achievementId, double percent, GamesResult done) = 0;
  virtual void reportScore(std::int64_t score, const std::string& leaderboardId, GamesResult done) = 0;

  // For the log: which client this is.
  virtual std::string describe() const = 0;
};

}  // namespace eng
