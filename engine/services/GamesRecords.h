#pragma once
// What the embedded games service keeps between runs: the player it knows, each achievement's
// progress and unlock time, and each leaderboard's best score. SQLite, in its own file beside
// the settings store, or in memory (tests, throw-away runs). A file that cannot be opened is
// logged and the records live in memory for the run; a failed write is logged and reported.
#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;

namespace eng {

class GamesRecords {
 public:
  struct Achievement {
    double percent = 0;                     // 0..100, the highest reported
    std::optional<std::int64_t> unlockedAt;  // seconds since 1970 (UTC), set by the first 100
  };

  // An empty path keeps the records in memory. The file's folder is made when missing.
  explicit GamesRecords(const std::string& path = {});
  ~GamesRecords();
  GamesRecords(const GamesRecords&) = delete;
  GamesRecords& operator=(const GamesRecords&) = delete;

  bool inMemory() const { return path_.empty(); }
  const std::string& path() const { return path_; }  // empty in memory

  std::optional<std::string> knownPlayer();
  bool rememberPlayer(const std::string& playerId);

  Achievement achievement(const std::string& id);
  // Keeps the highest progress; the first report of 100 or more sets the unlock time, which
  // later reports leave alone.
  bool recordProgress(const std::string& id, double percent, std::int64_t now);

  std::optional<std::int64_t> bestScore(const std::string& leaderboardId);
  // Every post counts as posted; only a higher score replaces the best.
  bool recordScore(const std::string& leaderboardId, std::int64_t score, std::int64_t now);

 private:
  bool open(const std::string& target);
  bool exec(const char* sql, const char* what);

  std::string path_;
  sqlite3* db_ = nullptr;
};

}  // namespace eng
