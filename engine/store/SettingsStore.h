#pragma once
// Saved settings and progress: named int and string values that outlive the process.
// Each value keeps its kind: a string of digits stays a string, an int stays an int.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

using StoreValue = std::variant<int, std::string>;

struct StoreWrite {
  std::string key;
  StoreValue value;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  bool hasKey(std::string_view key);
  bool hasInt(std::string_view key);
  bool hasString(std::string_view key);

  // An absent key, or one holding the other kind, reads as the fallback.
  int getInt(std::string_view key, int fallback = 0);
  std::string getString(std::string_view key, std::string_view fallback = {});

  // True once the value is committed; false leaves what was stored untouched.
  bool setInt(std::string_view key, int value);
  bool setString(std::string_view key, std::string_view value);

  // Several writes in one commit: all of them are stored, or none is.
  // A key written twice keeps the later value.
  virtual bool setMany(const std::vector<StoreWrite>& writes) = 0;

 protected:
  // The stored value; nothing when the key is absent or cannot be read.
  virtual std::optional<StoreValue> read(std::string_view key) = 0;
  virtual bool write(std::string_view key, const StoreValue& value) = 0;
};

}  // namespace eng
