#pragma once
// The local scheduler's own SQLite file: the device's ids and every posted reminder with its
// text, data, due time and state. Each change is committed before the call returns (WAL,
// synchronous=NORMAL), so a reminder marked opened stays opened after a kill. A path that
// cannot be opened leaves an in-memory database for the run, and says so once.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/PushReminder.h"

struct sqlite3;

namespace eng {

class PushReminderStore {
 public:
  explicit PushReminderStore(const std::string& path);  // empty: in memory
  ~PushReminderStore();
  PushReminderStore(const PushReminderStore&) = delete;
  PushReminderStore& operator=(const PushReminderStore&) = delete;

  bool inMemory() const { return inMemory_; }

  std::optional<std::string> deviceValue(const std::string& key);
  void setDeviceValue(const std::string& key, const std::string& value);

  // The new reminder's id; 0 when it could not be written.
  std::int64_t add(const PushReminder& reminder);
  // Moves a reminder on only from `from`, so a state is left once: true when it moved.
  bool move(std::int64_t id, PushReminderState from, PushReminderState to);
  // Readable reminders in `state`, due by `until` when given, in due order; rows that do not
  // read are skipped and logged.
  std::vector<PushReminder> inState(PushReminderState state, std::optional<DateTime> until = std::nullopt);
  std::optional<PushReminder> find(std::int64_t id);

 private:
  bool open(const std::string& path);
  bool exec(const char* sql);
  std::vector<PushReminder> select(const std::string& where, const std::vector<std::string>& args,
                                   const std::vector<std::int64_t>& numbers);

  sqlite3* db_ = nullptr;
  bool inMemory_ = false;
};

}  // namespace eng
