/*
 * Stores the games service's records through short-lived prepared statements on one SQLite
 * connection. The constructor opens and sets up the database, falling back to memory, and the
 * other methods then work the same on either kind. The rules for keeping the best value sit in the
 * SQL itself, so each record call is a single atomic statement with no separate read. Reads report
 * a failure as "nothing stored", while writes log it and return false.
 */
#include "engine/services/GamesRecords.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr int kBusyTimeoutMs = 300;  // rides out another connection's short write
// Runs at every open, so each table is made only if missing. unlocked_at may be null, which means
// not unlocked yet. In WAL mode, synchronous=NORMAL can lose the latest commits on a power cut but
// does not corrupt the file.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS achievements (id TEXT PRIMARY KEY NOT NULL, percent REAL NOT NULL,"
    " unlocked_at INTEGER) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS scores (leaderboard TEXT PRIMARY KEY NOT NULL, best INTEGER NOT NULL,"
    " posted_at INTEGER NOT NULL) WITHOUT ROWID;";

// One prepared statement, finalised on every way out.
class Statement {
 public:
  // A null connection or a failed prepare leaves stmt_ null. Binding then does nothing and step()
  // returns SQLITE_ERROR, so callers need to check only the result of step().
  Statement(sqlite3* db, const char* sql) {
    if (db) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  Statement& text(int i, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
    // Parameter indexes start at 1, column indexes at 0.
    if (stmt_) sqlite3_bind_text(stmt_, i, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& integer(int i, std::int64_t v) {
    if (stmt_) sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  Statement& real(int i, double v) {
    if (stmt_) sqlite3_bind_double(stmt_, i, v);
    return *this;
  }
  int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

GamesRecords::GamesRecords(const std::string& path) : path_(path) {
  // An empty path skips the file and opens memory inside the branch; a path that opens returns at
  // once.
  if (path_.empty() || open(path_)) {
    if (path_.empty()) open(":memory:");
    return;
  }
  Log::errorf("games: cannot open the records file ", path_, "; achievements and scores are kept in memory for this run");
  // Cleared so that inMemory() and path() tell the truth after the fallback.
  path_.clear();
  open(":memory:");
}

// Statements are locals of the methods and already finalised by now, so the close is not refused
// as busy. Closing null is harmless.
GamesRecords::~GamesRecords() { sqlite3_close(db_); }

bool GamesRecords::open(const std::string& target) {
  if (target != ":memory:") {
    std::error_code ec;
    const auto folder = std::filesystem::path(target).parent_path();
    // The error code is only there to prevent a throw: if the folder cannot be made, the open
    // below fails and reports it.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it must still be closed.
    sqlite3_close(db);
    return false;
  }
  // Set before the setup, which may itself meet another connection's lock.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  db_ = db;
  // SQLite reads the file lazily, so one that is not a database passes the open and fails here.
  // exec() works on db_, which is why it is assigned first and reset on failure.
  if (exec(kSetup, "set up")) return true;
  sqlite3_close(db_);
  db_ = nullptr;
  return false;
}

bool GamesRecords::exec(const char* sql, const char* what) {
  char* message = nullptr;
  const int rc = db_ ? sqlite3_exec(db_, sql, nullptr, nullptr, &message) : SQLITE_ERROR;
  // SQLite may leave no message, as when db_ is null; the text for the result code stands in.
  if (rc != SQLITE_OK) Log::errorf("games: records ", what, " failed: ", message ? message : sqlite3_errstr(rc));
  sqlite3_free(message);
  return rc == SQLITE_OK;
}

std::optional<std::string> GamesRecords::knownPlayer() {
  // With several players stored, this returns just one of them, in no promised order.
  Statement s(db_, "SELECT id FROM players LIMIT 1");
  if (s.step() != SQLITE_ROW) return std::nullopt;
  const unsigned char* id = sqlite3_column_text(s.get(), 0);
  return std::string(id ? reinterpret_cast<const char*>(id) : "");
}

bool GamesRecords::rememberPlayer(const std::string& playerId) {
  // A player already stored is ignored and still ends in SQLITE_DONE, so repeating the call
  // succeeds.
  Statement s(db_, "INSERT OR IGNORE INTO players (id) VALUES (?1)");
  const bool ok = s.text(1, playerId).step() == SQLITE_DONE;
  if (!ok) Log::errorf("games: the player ", playerId, " could not be remembered");
  return ok;
}

GamesRecords::Achievement GamesRecords::achievement(const std::string& id) {
  Statement s(db_, "SELECT percent, unlocked_at FROM achievements WHERE id = ?1");
  Achievement a;
  // An unknown id gives the default: 0 percent and no unlock time.
  if (s.text(1, id).step() != SQLITE_ROW) return a;
  a.percent = sqlite3_column_double(s.get(), 0);
  if (sqlite3_column_type(s.get(), 1) != SQLITE_NULL) a.unlockedAt = sqlite3_column_int64(s.get(), 1);
  return a;
}

bool GamesRecords::recordProgress(const std::string& id, double percent, std::int64_t now) {
  // Reports of 40 at time 1000, 100 at 2000 and 60 at 3000 leave 40 with null, then 100 with 2000,
  // then the same again. max() keeps the progress from falling, and coalesce() prefers the time
  // already stored.
  Statement s(db_,
              "INSERT INTO achievements (id, percent, unlocked_at) VALUES (?1, ?2, CASE WHEN ?2 >= 100 THEN ?3 END)"
              " ON CONFLICT (id) DO UPDATE SET percent = max(percent, excluded.percent),"
              " unlocked_at = coalesce(unlocked_at, excluded.unlocked_at)");
  const bool ok = s.text(1, id).real(2, percent).integer(3, now).step() == SQLITE_DONE;
  if (!ok) Log::errorf("games: the progress of ", id, " could not be stored");
  return ok;
}

std::optional<std::int64_t> GamesRecords::bestScore(const std::string& leaderboardId) {
  Statement s(db_, "SELECT best FROM scores WHERE leaderboard = ?1");
  if (s.text(1, leaderboardId).step() != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(s.get(), 0);
}

bool GamesRecords::recordScore(const std::string& leaderboardId, std::int64_t score, std::int64_t now) {
  // After a best of 500, a post of 300 or another 500 fails the WHERE and changes neither best nor
  // posted_at. The step still ends in SQLITE_DONE, so the call returns true.
  Statement s(db_,
              "INSERT INTO scores (leaderboard, best, posted_at) VALUES (?1, ?2, ?3)"
              " ON CONFLICT (leaderboard) DO UPDATE SET best = excluded.best, posted_at = excluded.posted_at"
              " WHERE excluded.best > best");
  const bool ok = s.text(1, leaderboardId).integer(2, score).integer(3, now).step() == SQLITE_DONE;
  if (!ok) Log::errorf("games: the score on ", leaderboardId, " could not be stored");
  return ok;
}

}  // namespace eng
