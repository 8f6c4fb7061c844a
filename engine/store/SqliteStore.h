#pragma once
// Settings in an SQLite file. Every set is committed before it returns (WAL journal,
// synchronous=NORMAL), so a process killed at any moment keeps every value it was told
// was stored.
//
// A damaged file (corrupt, not a database at all, or one whose main table has another
// layout) is moved aside as <file>.corrupt-<n> with its -wal/-shm, kept for a look later, and
// a fresh store starts.
// A busy or locked file, a full disk or an I/O error is never moved aside, since that
// would wipe a player's progress: the call fails, reads give the fallback, and the
// stored values are there again once the trouble passes. A read that fails says so (it is
// not mistaken for an absent key).
//
// A side table is made at its first use. One found with another layout is left as it is (the
// main table's progress is not thrown away for it): its reads fail and its writes are refused.
#include <map>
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
  Lookup read(const StoreTable& table, std::string_view key) override;
  bool write(const StoreTable& table, std::string_view key, const StoreValue& value) override;
  bool commit(const std::vector<StoreWrite>& writes) override;

 private:
  enum class Action { Open, Read, Set, SetMany };
  // Beside SQLite's own result codes (all of them non-negative): the main table is not ours,
  // or a side table is not.
  static constexpr int kForeignLayout = -1;
  static constexpr int kForeignSideTable = -2;

  struct TableStatements {
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
  };

  // where (a key, with its table when not the main one) is read after op ran, so an op may
  // point it at the write that failed.
  template <typename Op>
  bool run(Action action, const std::string& where, Op op);
  int ensureOpen();
  int openFile();
  int checkLayout(const std::string& table);
  int prepareStatements();
  // The statements of `table`, made (with the table) at its first use.
  int statementsFor(const StoreTable& table, TableStatements*& out);
  int prepareSideTable(const std::string& name, TableStatements& out);
  // A damaged file is closed without a checkpoint, so SQLite leaves its -wal/-shm for us to keep.
  void closeFile(bool checkpoint = true);
  void moveAside(int damage);
  void report(int result, Action action, const std::string& where);
  static bool movesAside(int result);
  static const char* describe(int result);

  int lookup(const StoreTable& table, std::string_view key, std::optional<StoredValue>& found);
  int put(const StoreTable& table, std::string_view key, const StoreValue& value);
  int putAll(const std::vector<StoreWrite>& writes, std::string& failed);
  void rollbackIfOpen();

  std::string path_;
  int busyTimeoutMs_;
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  TableStatements main_;
  std::map<std::string, TableStatements, std::less<>> sideTables_;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  int openResult_ = 0;   // of the last attempt to open
  int readFailure_ = 0;  // result of the last failed read, so a failing file logs once, not every frame
};

}  // namespace eng
