#include "engine/store/SettingsStore.h"

namespace eng {

bool SettingsStore::hasKey(std::string_view key) { return read(key).has_value(); }

bool SettingsStore::hasInt(std::string_view key) {
  auto value = read(key);
  return value && std::holds_alternative<int>(*value);
}

bool SettingsStore::hasString(std::string_view key) {
  auto value = read(key);
  return value && std::holds_alternative<std::string>(*value);
}

int SettingsStore::getInt(std::string_view key, int fallback) {
  auto value = read(key);
  const int* stored = value ? std::get_if<int>(&*value) : nullptr;
  return stored ? *stored : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) {
  auto value = read(key);
  std::string* stored = value ? std::get_if<std::string>(&*value) : nullptr;
  return stored ? std::move(*stored) : std::string(fallback);
}

bool SettingsStore::setInt(std::string_view key, int value) { return write(key, StoreValue(value)); }

bool SettingsStore::setString(std::string_view key, std::string_view value) {
  return write(key, StoreValue(std::string(value)));
}

}  // namespace eng
