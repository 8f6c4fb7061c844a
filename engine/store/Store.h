#pragma once
// Where class-wide game code finds the settings store. Before anything is installed
// (and after install(nullptr)) it hands out an in-memory store, so it is never null.
// Install at start-up and shut-down on the main thread: a reference from current()
// is valid until the next install; a holder that must outlive that keeps shared().
#include <memory>

#include "engine/store/SettingsStore.h"

namespace eng {

class Store {
 public:
  static SettingsStore& current();
  static std::shared_ptr<SettingsStore> shared();
  static void install(std::shared_ptr<SettingsStore> store);
};

}  // namespace eng
