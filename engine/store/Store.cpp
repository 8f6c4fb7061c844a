#include "engine/store/Store.h"

#include <mutex>
#include <utility>

#include "engine/store/MemoryStore.h"

namespace eng {
namespace {

struct Locator {
  std::mutex mutex;
  std::shared_ptr<SettingsStore> fallback = std::make_shared<MemoryStore>();
  std::shared_ptr<SettingsStore> installed;
};

Locator& locator() {
  static Locator l;
  return l;
}

}  // namespace

SettingsStore& Store::current() { return *shared(); }

std::shared_ptr<SettingsStore> Store::shared() {
  auto& l = locator();
  std::lock_guard lock(l.mutex);
  return l.installed ? l.installed : l.fallback;
}

void Store::install(std::shared_ptr<SettingsStore> store) {
  auto& l = locator();
  std::shared_ptr<SettingsStore> previous;
  {
    std::lock_guard lock(l.mutex);
    previous = std::exchange(l.installed, std::move(store));
  }
  // The previous store (and its file) closes here, outside the lock.
}

}  // namespace eng
