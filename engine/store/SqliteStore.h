#pragma once
// Settings in an SQLite file. Every set is committed before it returns (WAL journal,
// synchronous=NORMAL), so a process killed at any moment keeps every value it was told
// was stored.
//
// A damaged file (corrupt, not a database at all, or one whose settings table has another
// layout) is moved aside as <file>.corrupt-<n> with its -wal/-shm, kept for a look later, and
// a fresh store starts.
// A busy or locked file, a full disk or an I/O error is never moved aside, since that
// would wipe a player's progress: the call fails, reads give the fallback, and the
// stored values are there again once the trouble passes. A read that fails says so (it is
// not mistaken for an absent key).
#include <mutex>
#include <string>

#include "engine/store/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteStore final : public SettingsStore {
 public:
  // Long enough to ride out another connection's short write, short enough not to freeze a frame for long.
  static constexpr int kDefaultBusyTimeoutMs = 300;

  // Creates the file and its folder when missing.
  explicit SqliteStore(std::string path, int busyTimeoutMs = kDefaultBusyTimeoutMs);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool setMany(const std::vector<StoreWrite>& writes) override;

  const std::string& path() const { return path_; }
  // The file is open and usable now (a failed open is tried again on the next call).
  bool isOpen();
  // The last open failed, and not because another connection held the file for a moment:
  // trying again will not help (its folder is a file or cannot be written, damage that cannot
  // be moved aside).
  bool unopenable();
  // SQLite's own consistency check of the whole file says "ok".
  bool integrityOk();

  // Only these SQLite result codes mean the file itself is damaged.
  static bool isDamage(int sqliteResult);

 protected:
  Lookup read(std::string_view key) override;
  bool write(std::string_view key, const StoreValue& value) override;

 private:
  enum class Action { Open, Read, Set, SetMany };
  // Beside SQLite's own result codes (all of them non-negative): the table is not ours.
  static constexpr int kForeignLayout = -1;

  // key is read after op ran, so an op may point it at the write that failed.
  template <typename Op>
  bool run(Action action, const std::string_view& key, Op op);
  int ensureOpen();
  int openFile();
  int checkLayout();
  int prepareStatements();
  // A damaged file is closed without a checkpoint, so SQLite leaves its -wal/-shm for us to keep.
  void closeFile(bool checkpoint = true);
  void moveAside(int damage);
  void report(int result, Action action, std::string_view key);
  static bool movesAside(int result);
  static const char* describe(int result);

  int lookup(std::string_view key, std::optional<StoredValue>& found);
  int put(std::string_view key, const StoreValue& value);
  int putAll(const std::vector<StoreWrite>& writes, std::string_view& failed);
  void rollbackIfOpen();

  std::string path_;
  int busyTimeoutMs_;
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  int openResult_ = 0;   // of the last attempt to open
  int readFailure_ = 0;  // result of the last failed read, so a failing file logs once, not every frame
};

}  // namespace eng
