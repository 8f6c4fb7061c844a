#pragma once
// Settings kept in memory only, with the same semantics as the file-backed store.
// Used by tests, and as the default before a real store is installed. Writes and reads can be
// made to fail on purpose so a game test can see how the game copes with a full disk or a
// file that is busy or cannot be read.
#include <functional>
#include <map>
#include <mutex>
#include <utility>

#include "engine/store/SettingsStore.h"

namespace eng {

class MemoryStore final : public SettingsStore {
 public:
  using WritePicker = std::function<bool(const StoreWrite&)>;
  using KeyPicker = std::function<bool(std::string_view key)>;

  // Every set fails (and is logged); stored values stay readable.
  void setFailWrites(bool fail);
  // A set that includes a write the picker chooses fails whole; an empty picker clears it.
  void failWritesWhere(WritePicker picker);
  // Every read fails, as a busy or unreadable file does (logged once while it lasts); stored
  // values are there again once it is cleared.
  void setFailReads(bool fail);
  // Reads of the keys the picker chooses fail (in any table); an empty picker clears it.
  void failReadsWhere(KeyPicker picker);

 protected:
  Lookup read(const StoreTable& table, std::string_view key) override;
  bool write(const StoreTable& table, std::string_view key, const StoreValue& value) override;
  bool commit(const std::vector<StoreWrite>& writes) override;

 private:
  using Place = std::pair<std::string, std::string>;  // table name, key
  bool refuses(const StoreWrite& write) const;
  bool readFails(std::string_view key) const;

  std::mutex mutex_;
  std::map<Place, StoreValue> values_;
  bool failWrites_ = false;
  WritePicker failPicker_;
  bool failReads_ = false;
  KeyPicker failReadPicker_;
  bool readFailureLogged_ = false;
};

}  // namespace eng
