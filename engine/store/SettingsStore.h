#pragma once
// Saved settings and progress: named int and string values that outlive the process.
// Each value keeps its kind: a string of digits stays a string, an int stays an int.
//
// Values live in tables: the main table, and side tables a caller names (StoreTable), each
// with the same layout in the same file, so one commit can span several of them.
//
// A read tells four cases apart: a value of the kind asked for, an absent key, a value of
// another kind, and a read that failed (a busy file, an I/O error), after which nothing is
// known. A caller that writes from what it read writes only when the read was known.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

using StoreValue = std::variant<int, std::string>;

// A side table of the store, by name: a lower-case letter, then lower-case letters, digits or
// '_' (at most kMaxNameLength characters), never the main table's own name. Any other name
// is refused: reads fail and writes are not made, with a log line.
struct StoreTable {
  static constexpr std::size_t kMaxNameLength = 32;
  static constexpr const char* kMainName = "settings";

  std::string name;  // empty: the main table

  static StoreTable main() { return {}; }
  bool isMain() const { return name.empty(); }
  bool valid() const;
};

struct StoreWrite {
  std::string key;
  StoreValue value;
  StoreTable table = {};  // where the value goes; the main table unless named
};

// Raw bytes, found only in a file edited by other hands.
struct StoredBytes {
  std::string bytes;
};

// A value as it lies in the store. The store writes only ints and texts; a fraction or raw
// bytes come from other hands.
using StoredValue = std::variant<int, std::string, double, StoredBytes>;

enum class ReadState {
  Found,      // a value that reads as the kind asked for
  Absent,     // never written
  WrongKind,  // a value that does not read as the kind asked for
  Failed,     // the store could not be read just now: nothing is known about the key
};

template <typename T>
struct StoreRead {
  ReadState state = ReadState::Absent;
  T value{};           // the stored value when found, else the caller's fallback
  std::string stored;  // a value of the wrong kind as a log line shows it
  bool found() const { return state == ReadState::Found; }
  bool failed() const { return state == ReadState::Failed; }
  // The key holds `value` or nothing, so a write made from it loses nothing.
  bool known() const { return state == ReadState::Found || state == ReadState::Absent; }
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // Reads and writes without a table use the main table; with one, that side table.
  //
  // For an int: an int, or a fraction or a text that holds a whole number within int range
  // (3.0, "3", "-12", "1e3"); a text like "3.5", " 3" or "three" is of the wrong kind.
  StoreRead<int> readInt(std::string_view key, int fallback = 0);
  // For a string: a text only.
  StoreRead<std::string> readString(std::string_view key, std::string_view fallback = {});
  StoreRead<int> readInt(const StoreTable& table, std::string_view key, int fallback = 0);
  StoreRead<std::string> readString(const StoreTable& table, std::string_view key,
                                    std::string_view fallback = {});

  // Shorthands that cannot tell a failed read from an absent key or a wrong kind: for shows
  // and tests, never to decide a write.
  bool hasKey(std::string_view key);  // holds a value of any kind
  bool hasInt(std::string_view key);
  bool hasString(std::string_view key);
  int getInt(std::string_view key, int fallback = 0);
  std::string getString(std::string_view key, std::string_view fallback = {});

  // True once the value is committed; false leaves what was stored untouched.
  bool setInt(std::string_view key, int value);
  bool setString(std::string_view key, std::string_view value);
  bool setInt(const StoreTable& table, std::string_view key, int value);
  bool setString(const StoreTable& table, std::string_view key, std::string_view value);

  // Several writes in one commit, in any tables: all of them are stored, or none is.
  // A key written twice in one table keeps the later value.
  bool setMany(const std::vector<StoreWrite>& writes);

 protected:
  // What one look at a key saw: Found (with the value), Absent or Failed.
  struct Lookup {
    ReadState state = ReadState::Absent;
    StoredValue value;
  };
  // The table's name is valid here; the main table's is empty.
  virtual Lookup read(const StoreTable& table, std::string_view key) = 0;
  virtual bool write(const StoreTable& table, std::string_view key, const StoreValue& value) = 0;
  virtual bool commit(const std::vector<StoreWrite>& writes) = 0;

 private:
  Lookup lookIn(const StoreTable& table, std::string_view key);
};

// The whole number a stored value holds, if it holds one within int range.
std::optional<int> wholeNumberIn(const StoredValue& value);
// A stored value as a log line shows it: a number as it is, a text quoted, bytes in hex.
std::string describeStored(const StoredValue& value);

}  // namespace eng
