#include "engine/store/MemoryStore.h"

#include "engine/core/Log.h"

namespace eng {

bool MemoryStore::setMany(const std::vector<StoreWrite>& writes) {
  std::lock_guard lock(mutex_);
  for (const auto& w : writes) {
    if (refuses(w)) {
      Log::errorf("store (memory): set of '", w.key, "' refused, nothing of this commit stored");
      return false;
    }
  }
  for (const auto& w : writes) values_.insert_or_assign(w.key, w.value);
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

std::optional<StoreValue> MemoryStore::read(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemoryStore::write(std::string_view key, const StoreValue& value) {
  return setMany({StoreWrite{std::string(key), value}});
}

bool MemoryStore::refuses(const StoreWrite& write) const {
  return failWrites_ || (failPicker_ && failPicker_(write));
}

}  // namespace eng
