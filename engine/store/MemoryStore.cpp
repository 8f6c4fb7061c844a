/*
 * Holds values in a map keyed by table name and key, with one mutex guarding the map and the
 * failure switches. Reads and commits ask the switches first.
 */
#include "engine/store/MemoryStore.h"

#include "engine/core/Log.h"

namespace eng {

bool MemoryStore::commit(const std::vector<StoreWrite>& writes) {
  std::lock_guard lock(mutex_);
  // All writes are checked before one is stored: if the second of three is refused, the first is
  // not kept either. When a key occurs twice in a table, the later write wins.
  for (const auto& w : writes) {
    if (refuses(w)) {
      Log::errorf("store (memory): set of '", w.key, "' refused, nothing of this commit stored");
      return false;
    }
  }
  for (const auto& w : writes) values_.insert_or_assign(Place(w.table.name, w.key), w.value);
  return true;
}

void MemoryStore::setFailWrites(bool fail) {
  std::lock_guard lock(mutex_);
  failWrites_ = fail;
}

void MemoryStore::failWritesWhere(WritePicker picker) {
  std::lock_guard lock(mutex_);
  failPicker_ = std::move(picker);
}

void MemoryStore::setFailReads(bool fail) {
  std::lock_guard lock(mutex_);
  failReads_ = fail;
  // Lets the next failing read be logged again; the flag is shared by all keys.
  readFailureLogged_ = false;
}

void MemoryStore::failReadsWhere(KeyPicker picker) {
  std::lock_guard lock(mutex_);
  failReadPicker_ = std::move(picker);
  readFailureLogged_ = false;
}

SettingsStore::Lookup MemoryStore::read(const StoreTable& table, std::string_view key) {
  std::lock_guard lock(mutex_);
  // Tested before the lookup, so a failing key reports Failed even if it was never stored.
  if (readFails(key)) {
    if (!readFailureLogged_) Log::errorf("store (memory): read of '", key, "' failed");
    readFailureLogged_ = true;
    return {ReadState::Failed, {}};
  }
  auto it = values_.find(Place(table.name, std::string(key)));
  if (it == values_.end()) return {ReadState::Absent, {}};
  return {ReadState::Found, std::visit([](const auto& v) { return StoredValue(v); }, it->second)};
}

bool MemoryStore::write(const StoreTable& table, std::string_view key, const StoreValue& value) {
  // Takes no lock here, since commit() does and a std::mutex cannot be locked twice by one thread.
  return commit({StoreWrite{std::string(key), value, table}});
}

// Pickers run with the mutex held, so they must not call back into this store.
bool MemoryStore::refuses(const StoreWrite& write) const {
  return failWrites_ || (failPicker_ && failPicker_(write));
}

bool MemoryStore::readFails(std::string_view key) const {
  return failReads_ || (failReadPicker_ && failReadPicker_(key));
}

}  // namespace eng
