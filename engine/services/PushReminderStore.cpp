/*
 * Keeps device values and reminders in one SQLite connection that lives as long as the object. The
 * constructor opens the file or falls back to memory, and creates the tables either way. The
 * public calls then each run one prepared statement, and a statement that cannot be prepared gives
 * the call's empty answer. Reminder queries meet in select(), which passes each row through
 * readStoredReminder() before a caller sees it.
 */
#include "engine/services/PushReminderStore.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Run on every open, so it must be harmless on a file that has the tables; for the same reason a
// column added here does not reach an existing file. Ids from AUTOINCREMENT start at 1 and are not
// reused, which leaves 0 free as the failure answer of add().
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS device (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS reminders (id INTEGER PRIMARY KEY AUTOINCREMENT, text TEXT, data TEXT,"
    " due INTEGER, state TEXT);";

// Finalizes its statement on every way out of a scope. After a failed prepare the handle is null,
// which the bool test shows and sqlite3_finalize accepts.
struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const std::string& sql) { sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr); }
  ~Statement() { sqlite3_finalize(s); }
  explicit operator bool() const { return s != nullptr; }
  // Parameters count from 1, while columns count from 0. SQLITE_TRANSIENT makes SQLite copy the
  // text, so a temporary such as the result of storedReminderData() may be gone before the step.
  void text(int at, const std::string& v) { sqlite3_bind_text(s, at, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT); }
  void number(int at, std::int64_t v) { sqlite3_bind_int64(s, at, v); }
  // A NULL column reads as an empty string. The text is fetched before its byte count, so that the
  // count belongs to the UTF-8 form.
  std::string column(int at) {
    const unsigned char* t = sqlite3_column_text(s, at);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(s, at)))
             : std::string();
  }
};

}  // namespace

PushReminderStore::PushReminderStore(const std::string& path) {
  if (!path.empty() && open(path)) return;
  if (!path.empty()) Log::errorf("push: cannot open ", path, "; reminders are kept in memory for this run");
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  inMemory_ = true;
  if (sqlite3_open(":memory:", &db_) == SQLITE_OK) exec(kSchema);
}

PushReminderStore::~PushReminderStore() {
  if (db_) sqlite3_close(db_);
}

bool PushReminderStore::open(const std::string& path) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // The error code is not looked at: if the folder is still missing, opening the file fails just
  // below.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return false;
  // Waits up to 300 ms for a lock held by another connection. It is set first so that the
  // statements below wait too.
  sqlite3_busy_timeout(db_, 300);
  // SQLite reads the file lazily, so one that is not a database shows itself here rather than in
  // sqlite3_open_v2.
  return exec("PRAGMA journal_mode=WAL;") && exec("PRAGMA synchronous=NORMAL;") && exec(kSchema);
}

bool PushReminderStore::exec(const char* sql) {
  char* error = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    Log::errorf("push: the reminder file: ", error ? error : sqlite3_errstr(rc));
    // The message is allocated by SQLite and has to go back through its own free, which accepts
    // null.
    sqlite3_free(error);
    return false;
  }
  return true;
}

std::optional<std::string> PushReminderStore::deviceValue(const std::string& key) {
  Statement st(db_, "SELECT value FROM device WHERE key = ?1");
  if (!st) return std::nullopt;
  st.text(1, key);
  if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
  return st.column(0);
}

void PushReminderStore::setDeviceValue(const std::string& key, const std::string& value) {
  Statement st(db_, "INSERT OR REPLACE INTO device (key, value) VALUES (?1, ?2)");
  if (!st) return;
  st.text(1, key);
  st.text(2, value);
  if (sqlite3_step(st.s) != SQLITE_DONE) Log::errorf("push: cannot save the device's ", key);
}

std::int64_t PushReminderStore::add(const PushReminder& r) {
  Statement st(db_, "INSERT INTO reminders (text, data, due, state) VALUES (?1, ?2, ?3, ?4)");
  if (!st) return 0;
  st.text(1, r.text);
  st.text(2, storedReminderData(r.data));
  st.number(3, r.due.seconds);
  st.text(4, pushReminderStateName(r.state));
  if (sqlite3_step(st.s) != SQLITE_DONE) {
    Log::error("push: cannot save a reminder");
    return 0;
  }
  // The id column is an INTEGER PRIMARY KEY, so the row id is the reminder's id.
  return sqlite3_last_insert_rowid(db_);
}

// Test and change are one UPDATE, so nothing can slip in between. The first move of id 7 from
// pending to delivered changes one row and answers true; a repeat matches no row and answers
// false, as does an unknown id.
bool PushReminderStore::move(std::int64_t id, PushReminderState from, PushReminderState to) {
  Statement st(db_, "UPDATE reminders SET state = ?1 WHERE id = ?2 AND state = ?3");
  if (!st) return false;
  st.text(1, pushReminderStateName(to));
  st.number(2, id);
  st.text(3, pushReminderStateName(from));
  return sqlite3_step(st.s) == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

std::vector<PushReminder> PushReminderStore::inState(PushReminderState state, std::optional<DateTime> until) {
  // The limit is inclusive: a reminder due at second 100 is found with `until` at 100.
  if (until) return select("state = ?1 AND due <= ?2", {pushReminderStateName(state)}, {until->seconds});
  return select("state = ?1", {pushReminderStateName(state)}, {});
}

// A row that does not read is skipped by select(), so here it looks the same as an id that does
// not exist.
std::optional<PushReminder> PushReminderStore::find(std::int64_t id) {
  std::vector<PushReminder> found = select("id = ?1", {}, {id});
  if (found.empty()) return std::nullopt;
  return found.front();
}

// Texts are bound before numbers, so `where` must number its text parameters first. It becomes
// part of the SQL, so it has to be a fixed clause, with values passed in the two lists. Reminders
// due at the same second come in id order.
std::vector<PushReminder> PushReminderStore::select(const std::string& where, const std::vector<std::string>& args,
                                                    const std::vector<std::int64_t>& numbers) {
  std::vector<PushReminder> out;
  Statement st(db_, "SELECT id, text, data, due, state FROM reminders WHERE " + where + " ORDER BY due, id");
  if (!st) return out;
  int at = 1;
  for (const std::string& a : args) st.text(at++, a);
  for (std::int64_t n : numbers) st.number(at++, n);
  while (sqlite3_step(st.s) == SQLITE_ROW) {
    StoredReminderRow row{sqlite3_column_int64(st.s, 0), st.column(1), st.column(2), sqlite3_column_int64(st.s, 3),
                          st.column(4)};
    std::string why;
    if (std::optional<PushReminder> r = readStoredReminder(row, &why)) out.push_back(std::move(*r));
    else Log::errorf("push: reminder ", row.id, " skipped: ", why);
  }
  return out;
}

}  // namespace eng
