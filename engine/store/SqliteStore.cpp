/*
 * Keeps the settings in one SQLite file over a single connection, with mutex_ held by the public
 * and overridden methods while the private helpers rely on it. Reads, sets and commits hand their
 * work to run, which opens the file if needed, does the work, replaces a damaged file and tries
 * once more, then reports the outcome. Prepared statements are kept per table and live as long as
 * the connection, so closeFile drops them all before closing. Results travel as SQLite codes,
 * joined by two negative ones for tables with a foreign layout.
 */
#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// "value" has no declared type, so SQLite keeps each value's own type: an integer or a
// text. That type is the value's kind, and "007" never turns into 7.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
// Replacing relies on key being the primary key: the old row with that key gives way to the new
// one. checkLayout makes sure of it for tables that already exist.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)";
// IMMEDIATE takes the write lock at the start, so another writer shows up as a busy BEGIN, before
// any row is written, and not halfway through the writes.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";
// The endings SQLite adds to the database path for its write-ahead log, shared-memory index and
// rollback journal.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
constexpr std::size_t kLoggedKeyLength = 64;

// Resets the statement and drops its bindings on every way out, so the next use starts clean.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    // A SELECT left standing on a row keeps its read transaction open. The bindings have to go
    // too, because bindText leaves them pointing at the caller's memory.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // The length is passed as an int, so a longer text would wrap in the cast below.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
  // A null pointer would bind SQL NULL; an empty key or value is a real, empty text.
  const char* data = text.data() ? text.data() : "";
  // SQLITE_STATIC means SQLite makes no copy: the text must outlive the step. In lookup and put it
  // does, as StatementUse clears the binding before they return.
  return sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

int bindValue(sqlite3_stmt* statement, int index, const StoreValue& value) {
  if (const int* number = std::get_if<int>(&value)) return sqlite3_bind_int64(statement, index, *number);
  return bindText(statement, index, std::get<std::string>(value));
}

// Callers fetch data first and the size is asked for after it, the order SQLite wants, since
// fetching may convert the value and change its size. The bytes are copied because the pointer
// dies with the next step or reset. An empty blob comes as null and gives an empty string.
std::string columnBytes(sqlite3_stmt* statement, int column, const void* data) {
  const int bytes = sqlite3_column_bytes(statement, column);
  return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(bytes)) : std::string();
}

// A NULL (possible only in a file made by other hands) is no value at all.
std::optional<StoredValue> columnValue(sqlite3_stmt* statement, int column) {
  // The type has to be asked for before any value is fetched, as a converting fetch leaves it
  // undefined.
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      // Only an outside edit stores more than an int holds; the nearest int is the kindest reading.
      const std::int64_t wide = sqlite3_column_int64(statement, column);
      // A stored 5000000000 reads as 2147483647, where a bare cast would give an unrelated number.
      return StoredValue(static_cast<int>(std::clamp<std::int64_t>(wide, INT_MIN, INT_MAX)));
    }
    case SQLITE_FLOAT:
      return StoredValue(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
      return StoredValue(columnBytes(statement, column, sqlite3_column_text(statement, column)));
    case SQLITE_BLOB:
      return StoredValue(StoredBytes{columnBytes(statement, column, sqlite3_column_blob(statement, column))});
    default:
      return std::nullopt;
  }
}

int stepOnce(sqlite3_stmt* statement) {
  StatementUse use(statement);
  const int result = sqlite3_step(statement);
  // Turns "done" into SQLITE_OK, so callers test for one success code. Meant for statements that
  // give no rows, such as BEGIN and COMMIT.
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

std::string shortKey(std::string_view key) {
  if (key.size() <= kLoggedKeyLength) return std::string(key);
  return std::string(key.substr(0, kLoggedKeyLength)) + "...";
}

// A key as the log shows it: with its table, when that is not the main one.
std::string placeOf(const StoreTable& table, std::string_view key) {
  return table.isMain() ? shortKey(key) : table.name + ":" + shortKey(key);
}

// Table names are checked (StoreTable::valid) before they reach SQL; the quotes keep even a
// name SQLite reserves a plain name.
std::string quotedName(const std::string& table) { return "\"" + table + "\""; }

std::string layoutQuery(const std::string& table) {
  // Here the name is a string argument, hence single quotes. Sorting by cid gives the columns in
  // declared order, which checkLayout compares; pk is the 1-based place in the primary key, or 0
  // for a column outside it.
  return "SELECT name, pk FROM pragma_table_info('" + table + "') ORDER BY cid";
}

bool exists(const fs::path& path) {
  std::error_code error;
  // symlink_status does not follow links, so a dangling link still counts as taken. A path that
  // cannot be examined counts as free, which lets the search in freeAsideName end; the rename then
  // reports the trouble.
  return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// Counts up past the files kept earlier, so none is overwritten: with .corrupt-1 there, the next
// is .corrupt-2.
std::string freeAsideName(const std::string& path) {
  for (int n = 1;; ++n) {
    std::string candidate = path + ".corrupt-" + std::to_string(n);
    if (!exists(candidate)) return candidate;
  }
}

}  // namespace

SqliteStore::SqliteStore(std::string path, int busyTimeoutMs)
    : path_(std::move(path)), busyTimeoutMs_(busyTimeoutMs) {
  std::lock_guard lock(mutex_);
  // An empty operation, so this only opens the file. A failure is logged and not thrown, and the
  // next call tries again.
  run(Action::Open, {}, [] { return SQLITE_OK; });
}

SqliteStore::~SqliteStore() {
  std::lock_guard lock(mutex_);
  closeFile();
}

bool SqliteStore::isDamage(int sqliteResult) {
  // Extended codes carry the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff is 11, SQLITE_CORRUPT. The negative foreign codes give 255 and 254 and so do not match.
  const int primary = sqliteResult & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool SqliteStore::isOpen() {
  std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

bool SqliteStore::integrityOk() {
  std::lock_guard lock(mutex_);
  // This does not go through run, so damage found here gives false without moving the file or
  // logging.
  if (ensureOpen() != SQLITE_OK) return false;
  sqlite3_stmt* check = nullptr;
  const bool row = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
                   sqlite3_step(check) == SQLITE_ROW;
  const auto* verdict = row ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
  // A sound file gives the single row "ok"; otherwise the rows describe problems, so the first row
  // is enough.
  const bool ok = verdict && std::string_view(verdict) == "ok";
  sqlite3_finalize(check);
  return ok;
}

SettingsStore::Lookup SqliteStore::read(const StoreTable& table, std::string_view key) {
  std::lock_guard lock(mutex_);
  std::optional<StoredValue> found;
  if (!run(Action::Read, placeOf(table, key), [&] { return lookup(table, key, found); }))
    return {ReadState::Failed, {}};
  // The lookup went through but set nothing, which is what tells an absent key from a failed read.
  if (!found) return {ReadState::Absent, {}};
  return {ReadState::Found, std::move(*found)};
}

bool SqliteStore::write(const StoreTable& table, std::string_view key, const StoreValue& value) {
  std::lock_guard lock(mutex_);
  return run(Action::Set, placeOf(table, key), [&] { return put(table, key, value); });
}

bool SqliteStore::commit(const std::vector<StoreWrite>& writes) {
  if (writes.empty()) return true;
  std::lock_guard lock(mutex_);
  // run holds this same string by reference as its where, and putAll rewrites it as it goes, so
  // the report names the write that failed. The first write stands in for a failure to open, when
  // putAll has not run.
  std::string failed = placeOf(writes.front().table, writes.front().key);
  return run(Action::SetMany, failed, [&] { return putAll(writes, failed); });
}

// Runs one operation on the open file. Damage found on the way moves the file aside, and
// the operation runs once more on the fresh file; any other failure is only reported.
template <typename Op>
bool SqliteStore::run(Action action, const std::string& where, Op op) {
  auto attempt = [&] {
    const int opened = ensureOpen();
    // When opening fails, op is skipped and the open's own code is judged and reported, so an op
    // can count on db_ being set.
    return opened == SQLITE_OK ? op() : opened;
  };
  int result = attempt();
  if (movesAside(result)) {
    moveAside(result);
    // Tried again just once: if the move failed or the new file fails too, the second result is
    // reported as it is.
    result = attempt();
  }
  report(result, action, where);
  return result == SQLITE_OK;
}

int SqliteStore::ensureOpen() {
  if (db_) return SQLITE_OK;
  const int result = openFile();
  // A file about to be moved aside is closed without a checkpoint, so its -wal is still there for
  // moveAside. In either case db_ ends up null, which makes the next call open anew.
  if (result != SQLITE_OK) closeFile(!movesAside(result));
  openResult_ = result;
  return result;
}

bool SqliteStore::movesAside(int result) { return isDamage(result) || result == kForeignLayout; }

bool SqliteStore::unopenable() {
  std::lock_guard lock(mutex_);
  // The mask makes extended codes such as SQLITE_BUSY_RECOVERY count as busy too, that is, as
  // worth another try.
  const int primary = openResult_ & 0xff;
  return !db_ && primary != SQLITE_BUSY && primary != SQLITE_LOCKED;
}

// May fail with db_ already set and some statements made; ensureOpen cleans up through closeFile.
int SqliteStore::openFile() {
  if (path_.empty()) return SQLITE_CANTOPEN;  // SQLite would quietly open a temporary file
  std::error_code ignored;  // a folder that cannot be made shows up as a failed open
  const fs::path folder = fs::path(path_).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ignored);
  // NOMUTEX turns off SQLite's own lock on the connection, so each use of db_ and its statements
  // has to happen under mutex_.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int result = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  if (result != SQLITE_OK) return result;
  sqlite3_extended_result_codes(db_, 1);
  // Set before the first query, since even the layout check can meet a lock held by another
  // connection.
  sqlite3_busy_timeout(db_, busyTimeoutMs_);
  // Looked at before anything is written, so a file that is not ours is kept as it was found.
  result = checkLayout(StoreTable::kMainName);
  if (result == SQLITE_OK) result = sqlite3_exec(db_, kSetup, nullptr, nullptr, nullptr);
  // Comes after the setup because preparing a statement fails while its table does not exist.
  return result == SQLITE_OK ? prepareStatements() : result;
}

// A table must be ours (or not there yet): a key that is the only primary key, and a value.
// Another layout (no primary key, say) would take a new row on every set while reads found the
// oldest.
int SqliteStore::checkLayout(const std::string& table) {
  sqlite3_stmt* columns = nullptr;
  int result = sqlite3_prepare_v2(db_, layoutQuery(table).c_str(), -1, &columns, nullptr);
  std::vector<std::pair<std::string, int>> found;  // name, place in the primary key
  while (result == SQLITE_OK) {
    const int step = sqlite3_step(columns);
    if (step != SQLITE_ROW) {
      // Rows ending with an error must not pass for a short list of columns, or a busy file would
      // be judged foreign and moved aside.
      result = step == SQLITE_DONE ? SQLITE_OK : step;
      break;
    }
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 0));
    found.emplace_back(name ? name : "", sqlite3_column_int(columns, 1));
  }
  sqlite3_finalize(columns);
  if (result != SQLITE_OK) return result;
  const std::vector<std::pair<std::string, int>> ours = {{"key", 1}, {"value", 0}};
  // A table that does not exist gives no rows and passes, to be created next. A key made of both
  // columns gives {"value", 2}, and an extra column a third entry; both are foreign.
  return found.empty() || found == ours ? SQLITE_OK : kForeignLayout;
}

int SqliteStore::prepareStatements() {
  struct Wanted {
    const char* sql;
    sqlite3_stmt** statement;
  };
  const Wanted wanted[] = {{kSelect, &main_.select}, {kUpsert, &main_.upsert}, {kBegin, &begin_},
                           {kCommit, &commit_}, {kRollback, &rollback_}};
  for (const auto& w : wanted) {
    // Each statement goes straight into its member, so if a later one fails, closeFile still finds
    // and finalizes those already made.
    const int result = sqlite3_prepare_v3(db_, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.statement, nullptr);
    if (result != SQLITE_OK) return result;
  }
  return SQLITE_OK;
}

int SqliteStore::statementsFor(const StoreTable& table, TableStatements*& out) {
  if (table.isMain()) {
    out = &main_;
    return SQLITE_OK;
  }
  auto it = sideTables_.find(table.name);
  if (it == sideTables_.end()) {
    TableStatements made;
    const int result = prepareSideTable(table.name, made);
    if (result != SQLITE_OK) {
      // Only a complete pair enters the map. A half-made one is finalized here, because closeFile
      // would not know of it and sqlite3_close refuses to close while a statement is left.
      // Finalizing null does nothing.
      sqlite3_finalize(made.select);
      sqlite3_finalize(made.upsert);
      return result;
    }
    it = sideTables_.emplace(table.name, made).first;
  }
  // Pointers into a std::map stay valid as more tables are added, so out holds until closeFile
  // clears the map.
  out = &it->second;
  return SQLITE_OK;
}

int SqliteStore::prepareSideTable(const std::string& name, TableStatements& out) {
  int result = checkLayout(name);
  // Translated because kForeignLayout would make run move the whole file aside, main table
  // included; this code only fails the call.
  if (result == kForeignLayout) return kForeignSideTable;
  const std::string table = quotedName(name);
  const std::string create =
      "CREATE TABLE IF NOT EXISTS " + table + " (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
  const std::string select = "SELECT value FROM " + table + " WHERE key = ?1";
  const std::string upsert = "INSERT OR REPLACE INTO " + table + " (key, value) VALUES (?1, ?2)";
  // The table has to exist before the two statements can be prepared. Each step runs only if the
  // one before went well, so the first error is the one returned.
  if (result == SQLITE_OK) result = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
  if (result == SQLITE_OK)
    result = sqlite3_prepare_v3(db_, select.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &out.select, nullptr);
  if (result == SQLITE_OK)
    result = sqlite3_prepare_v3(db_, upsert.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &out.upsert, nullptr);
  return result;
}

void SqliteStore::closeFile(bool checkpoint) {
  // By default the last connection to close copies the -wal into the database and deletes it,
  // which would alter the damaged file and lose part of what is to be kept.
  if (db_ && !checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  for (auto& [name, statements] : sideTables_) {
    sqlite3_finalize(statements.select);
    sqlite3_finalize(statements.upsert);
  }
  sideTables_.clear();
  // Statements go before the connection, which would not close otherwise. Setting the pointers to
  // null makes a second close harmless, as happens when a failed open is followed by moveAside.
  for (sqlite3_stmt** statement : {&main_.select, &main_.upsert, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

void SqliteStore::moveAside(int damage) {
  // Closed before the rename, so the connection does not go on using the file under its new name.
  // db_ is null afterwards, and the next attempt opens a new file at path_.
  closeFile(false);
  const std::string aside = freeAsideName(path_);
  std::error_code error;
  fs::rename(path_, aside, error);
  if (error) {
    Log::errorf("store: ", path_, " is damaged (", describe(damage), ") but cannot be moved aside: ",
                error.message());
    // The companions stay where they are, since they belong to the file that could not be moved.
    return;
  }
  for (const char* companion : kCompanions) {
    std::error_code ignored;
    if (exists(path_ + companion)) fs::rename(path_ + companion, aside + companion, ignored);
  }
  Log::errorf("store: ", path_, " is damaged (", describe(damage), "); kept as ", aside,
              ", starting a fresh store");
}

const char* SqliteStore::describe(int result) {
  // The negative codes are this class's own, so they are handled before sqlite3_errstr, which
  // knows only SQLite's.
  if (result == kForeignLayout) return "its settings table has another layout";
  if (result == kForeignSideTable) return "that table has another layout and is left as it is";
  return sqlite3_errstr(result);
}

void SqliteStore::report(int result, Action action, const std::string& where) {
  const bool isRead = action == Action::Read;
  if (result == SQLITE_OK) {
    // A read that works clears the memory, so the same failure coming back later is logged again.
    if (isRead) readFailure_ = 0;
    return;
  }
  // One code is remembered for all keys: while reads fail with the same code, only the first is
  // logged, whichever key is asked for; a different code is logged anew. Failed sets are logged
  // each time.
  if (isRead && result == readFailure_) return;
  if (isRead) readFailure_ = result;
  const char* what = action == Action::Open      ? "open"
                     : action == Action::Read    ? "read of"
                     : action == Action::Set     ? "set of"
                                                 : "several sets, at";
  // where is empty for an open and for a failed commit, and the line then names no key.
  const std::string quoted = where.empty() ? std::string() : " '" + where + "'";
  Log::errorf("store: ", what, quoted, " in ", path_.empty() ? "(no path)" : path_, " failed: ", describe(result), " (code ", result, ")");
}

int SqliteStore::lookup(const StoreTable& table, std::string_view key, std::optional<StoredValue>& found) {
  TableStatements* statements = nullptr;
  int result = statementsFor(table, statements);
  if (result != SQLITE_OK) return result;
  sqlite3_stmt* select = statements->select;
  StatementUse use(select);
  result = bindText(select, 1, key);
  if (result != SQLITE_OK) return result;
  result = sqlite3_step(select);
  if (result == SQLITE_ROW) {
    // Copied out while the statement still stands on the row; use resets it on return.
    found = columnValue(select, 0);
    return SQLITE_OK;
  }
  // No row is a success that leaves found empty, which read turns into Absent.
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

int SqliteStore::put(const StoreTable& table, std::string_view key, const StoreValue& value) {
  TableStatements* statements = nullptr;
  int result = statementsFor(table, statements);
  if (result != SQLITE_OK) return result;
  sqlite3_stmt* upsert = statements->upsert;
  StatementUse use(upsert);
  result = bindText(upsert, 1, key);
  if (result == SQLITE_OK) result = bindValue(upsert, 2, value);
  if (result != SQLITE_OK) return result;
  // Outside a transaction SQLite commits this row by itself before the step reports done. Within
  // putAll it is only part of the open transaction, and stays undone if that is rolled back.
  result = sqlite3_step(upsert);
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

int SqliteStore::putAll(const std::vector<StoreWrite>& writes, std::string& failed) {
  // Side tables are made before the transaction, so its writes only ever write rows.
  int result = SQLITE_OK;
  // A table that cannot be made or is foreign ends the call here, before any row is written.
  // Tables already made by this loop stay, even if the writes are later rolled back.
  for (auto it = writes.begin(); result == SQLITE_OK && it != writes.end(); ++it) {
    TableStatements* statements = nullptr;
    failed = placeOf(it->table, it->key);
    result = statementsFor(it->table, statements);
  }
  if (result == SQLITE_OK) result = stepOnce(begin_);
  // Writes run in the order given, so for a key listed twice the later value replaces the earlier
  // one.
  for (auto it = writes.begin(); result == SQLITE_OK && it != writes.end(); ++it) {
    failed = placeOf(it->table, it->key);
    result = put(it->table, it->key, it->value);
  }
  if (result == SQLITE_OK) {
    failed = {};  // a failed commit belongs to no single key
    result = stepOnce(commit_);
  }
  if (result != SQLITE_OK) rollbackIfOpen();
  return result;
}

void SqliteStore::rollbackIfOpen() {
  // After some errors, such as a full disk, SQLite may have rolled back by itself, and if BEGIN
  // was not reached there is nothing to undo; autocommit is on in both cases. A COMMIT that met a
  // lock leaves the transaction open, and without this later sets would join it and report success
  // uncommitted.
  if (!sqlite3_get_autocommit(db_)) stepOnce(rollback_);
}

}  // namespace eng
