#include "engine/store/Store.h"

#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace eng {
namespace {

struct Locator {
  std::mutex mutex;
  std::shared_ptr<SettingsStore> fallback = std::make_shared<MemoryStore>();
  std::shared_ptr<SettingsStore> installed;
  bool standingIn = false;
};

Locator& locator() {
  static Locator l;
  return l;
}

void put(std::shared_ptr<SettingsStore> store, bool standingIn) {
  auto& l = locator();
  std::shared_ptr<SettingsStore> previous;
  {
    std::lock_guard lock(l.mutex);
    previous = std::exchange(l.installed, std::move(store));
    l.standingIn = standingIn;
  }
  // The previous store (and its file) closes here, outside the lock.
}

}  // namespace

// The temporary shared_ptr is gone when this returns, so the reference lives only as long as the
// locator or another holder keeps the store.
SettingsStore& Store::current() { return *shared(); }

std::shared_ptr<SettingsStore> Store::shared() {
  auto& l = locator();
  std::lock_guard lock(l.mutex);
  // The same fallback object comes back after install(nullptr).
  return l.installed ? l.installed : l.fallback;
}

void Store::install(std::shared_ptr<SettingsStore> store) { put(std::move(store), false); }

bool Store::installFile(const std::string& path) {
  auto file = std::make_shared<SqliteStore>(path);
  if (!file->unopenable()) {
    put(std::move(file), false);
    return true;
  }
  Log::errorf("store: cannot open ", path.empty() ? "(no path)" : path,
              "; progress is kept in memory and lost when the game closes");
  put(std::make_shared<MemoryStore>(), true);
  return false;
}

bool Store::standingIn() {
  auto& l = locator();
  std::lock_guard lock(l.mutex);
  return l.standingIn;
}

}  // namespace eng
