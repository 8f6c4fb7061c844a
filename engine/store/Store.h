#pragma once
// Where class-wide game code finds the settings store. Before anything is installed
// (and after install(nullptr)) it hands out an in-memory store, so it is never null.
// Install at start-up and shut-down on the main thread: a reference from current()
// is valid until the next install; a holder that must outlive that keeps shared().
#include <memory>
#include <string>

#include "engine/store/SettingsStore.h"

namespace eng {

class Store {
 public:
  static SettingsStore& current();
  static std::shared_ptr<SettingsStore> shared();
  static void install(std::shared_ptr<SettingsStore> store);

  // Installs the settings file at `path`. When it cannot be opened and trying again will not
  // help (its folder is a file or cannot be written, damage that cannot be moved aside), that
  // is logged and an in-memory store stands in for this run. True when the file is installed.
  static bool installFile(const std::string& path);
  // An in-memory store stands in for a settings file that could not be opened: progress made
  // now ends with the program.
  static bool standingIn();
};

}  // namespace eng
