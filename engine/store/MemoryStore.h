#pragma once
// Settings kept in memory only, with the same semantics as the file-backed store.
// Used by tests, and as the default before a real store is installed. Writes and reads can be
// made to fail on purpose so a game test can see how the game copes with a full disk or a
// file that is busy or cannot be read.
#include <functional>
#include <map>
#include <mutex>

#include "engine/store/SettingsStore.h"

namespace eng {

class MemoryStore final : public SettingsStore {
 public:
  using WritePicker = std::function<bool(const StoreWrite&)>;
  using KeyPicker = std::function<bool(std::string_view key)>;

  bool setMany(const std::vector<StoreWrite>& writes) override;

  // Every set fails (and is logged); stored values stay readable.
  void setFailWrites(bool fail);
  // A set that includes a write the picker chooses fails whole; an empty picker clears it.
  void failWritesWhere(WritePicker picker);
  // Every read fails, as a busy or unreadable file does (logged once while it lasts); stored
  // values are there again once it is cleared.
  void setFailReads(bool fail);
  // Reads of the keys the picker chooses fail; an empty picker clears it.
  void failReadsWhere(KeyPicker picker);

 protected:
  Lookup read(std::string_view key) override;
  bool write(std::string_view key, const StoreValue& value) override;

 private:
  bool refuses(const StoreWrite& write) const;
  bool readFails(std::string_view key) const;

  std::mutex mutex_;
  std::map<std::string, StoreValue, std::less<>> values_;
  bool failWrites_ = false;
  WritePicker failPicker_;
  bool failReads_ = false;
  KeyPicker failReadPicker_;
  bool readFailureLogged_ = false;
};

}  // namespace eng
