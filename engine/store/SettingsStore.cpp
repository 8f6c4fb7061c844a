/*
 * Stands between callers and a storage backend: it checks table names, turns a stored value into
 * the kind asked for, and leaves the storing to the virtual read, write and commit. A read goes
 * through lookIn, which refuses a bad table name, and then through typed, which sorts the result
 * into the four read states. The get and has shorthands drop that state and keep only the value or
 * a yes or no. A set with a good name goes to write; one with a bad name is sent through setMany,
 * whose check logs and refuses it.
 */
#include "engine/store/SettingsStore.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Long enough for any value the game keeps; an outside edit may store more, and a log line
// stays a line.
constexpr std::size_t kShownLength = 256;

std::optional<int> wholeNumber(double number) {
  // Infinity equals its own truncation, so only the finite check stops it.
  if (!std::isfinite(number) || std::trunc(number) != number) return std::nullopt;
  // Must come before the cast: converting a double outside int range is undefined behaviour. A
  // double holds both limits exactly, so 2147483647.0 passes and 2147483648.0 does not.
  if (number < static_cast<double>(INT_MIN) || number > static_cast<double>(INT_MAX)) return std::nullopt;
  return static_cast<int>(number);
}

std::optional<int> wholeNumber(const std::string& text) {
  double number = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, number);
  // The parse must use up the whole text: "12a" stops at 'a', and from_chars skips no leading
  // space and takes no '+'. It also reads "inf" and "nan", which the overload for doubles then
  // turns down.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return wholeNumber(number);
}

// bytes is the size of the stored value, not of shown, which has quotes and escapes added. A text
// of 300 bytes shows its first 256 and then "... (300 bytes)".
std::string cut(std::string shown, std::size_t bytes) {
  if (bytes <= kShownLength) return shown;
  return shown + "... (" + std::to_string(bytes) + " bytes)";
}

std::string quoted(const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown = "\"";
  for (std::size_t i = 0; i < text.size() && i < kShownLength; ++i) {
    // As a signed char, a UTF-8 byte such as 0xc3 would be negative and be escaped as a control
    // character below.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') shown += '\\';
    // A newline comes out as \x0a, so a stored text cannot break the log line in two.
    if (c < 0x20 || c == 0x7f) {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0xf];
    } else {
      shown += static_cast<char>(c);
    }
  }
  return cut(shown + "\"", text.size());
}

std::string hex(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown = "x'";
  for (std::size_t i = 0; i < bytes.size() && i < kShownLength; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    shown += kHex[b >> 4];
    shown += kHex[b & 0xf];
  }
  return cut(shown + "'", bytes.size());
}

std::string shortest(double number) {
  char buffer[64];
  // Without a precision, to_chars writes the fewest digits that read back as the same double: 0.1
  // gives "0.1" and 3.0 gives "3". It adds no terminating zero, hence the string built from a
  // range.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// Turns one look at a key into a typed read: `take` gives the value when it is of the kind.
template <typename T, typename Take>
StoreRead<T> typed(const StoredValue& found, ReadState state, T fallback, Take take) {
  StoreRead<T> result{state, std::move(fallback), {}};
  // Absent and Failed pass through as they came, with the fallback as value and nothing in stored.
  if (state != ReadState::Found) return result;
  if (auto value = take(found)) {
    result.value = std::move(*value);
  } else {
    // The value stays the fallback here; only the state and the description tell that something
    // else is stored.
    result.state = ReadState::WrongKind;
    result.stored = describeStored(found);
  }
  return result;
}

}  // namespace

std::optional<int> wholeNumberIn(const StoredValue& value) {
  if (const int* number = std::get_if<int>(&value)) return *number;
  if (const double* fraction = std::get_if<double>(&value)) return wholeNumber(*fraction);
  if (const std::string* text = std::get_if<std::string>(&value)) return wholeNumber(*text);
  return std::nullopt;
}

std::string describeStored(const StoredValue& value) {
  if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
  if (const double* fraction = std::get_if<double>(&value)) return shortest(*fraction);
  if (const std::string* text = std::get_if<std::string>(&value)) return quoted(*text);
  // Bytes are the one alternative left, so this get cannot throw. A new kind in StoredValue needs
  // its own line above.
  return hex(std::get<StoredBytes>(value).bytes);
}

bool StoreTable::valid() const {
  if (name.empty()) return true;
  // The main table has one spelling, the empty name; letting "settings" through would give it a
  // second way in. SQLite keeps names starting with "sqlite_" for itself, and the test here
  // refuses the wider "sqlite".
  if (name.size() > kMaxNameLength || name == kMainName || name.rfind("sqlite", 0) == 0) return false;
  // Plain ranges do not depend on the locale, as islower would. SqliteStore puts these names
  // straight into SQL text, so letting in a quote character here would break its statements.
  auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!lower(name.front())) return false;
  for (char c : name)
    if (!lower(c) && !digit(c) && c != '_') return false;
  return true;
}

SettingsStore::Lookup SettingsStore::lookIn(const StoreTable& table, std::string_view key) {
  if (table.valid()) return read(table, key);
  Log::errorf("store: read of '", key, "' refused: '", table.name.substr(0, StoreTable::kMaxNameLength),
              "' is no table name");
  // Failed rather than Absent: known() is then false, and a caller does not take the key for
  // unwritten and write over it.
  return {ReadState::Failed, {}};
}

StoreRead<int> SettingsStore::readInt(std::string_view key, int fallback) {
  return readInt(StoreTable::main(), key, fallback);
}

StoreRead<std::string> SettingsStore::readString(std::string_view key, std::string_view fallback) {
  return readString(StoreTable::main(), key, fallback);
}

StoreRead<int> SettingsStore::readInt(const StoreTable& table, std::string_view key, int fallback) {
  Lookup look = lookIn(table, key);
  return typed<int>(look.value, look.state, fallback, [](const StoredValue& v) { return wholeNumberIn(v); });
}

StoreRead<std::string> SettingsStore::readString(const StoreTable& table, std::string_view key,
                                                 std::string_view fallback) {
  Lookup look = lookIn(table, key);
  // No conversion in this direction: a stored int 3 read as a string is WrongKind, with "3" in
  // stored.
  return typed<std::string>(look.value, look.state, std::string(fallback), [](const StoredValue& v) {
    const std::string* text = std::get_if<std::string>(&v);
    return text ? std::optional<std::string>(*text) : std::nullopt;
  });
}

bool SettingsStore::hasKey(std::string_view key) {
  // Looks at the state before any typing, so raw bytes count as well.
  return lookIn(StoreTable::main(), key).state == ReadState::Found;
}
// A stored text "12" satisfies both this and hasString, since readInt accepts whole numbers in
// texts.
bool SettingsStore::hasInt(std::string_view key) { return readInt(key).found(); }
bool SettingsStore::hasString(std::string_view key) { return readString(key).found(); }
int SettingsStore::getInt(std::string_view key, int fallback) { return readInt(key, fallback).value; }

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) {
  return readString(key, fallback).value;
}

bool SettingsStore::setInt(std::string_view key, int value) { return setInt(StoreTable::main(), key, value); }

bool SettingsStore::setString(std::string_view key, std::string_view value) {
  return setString(StoreTable::main(), key, value);
}

bool SettingsStore::setInt(const StoreTable& table, std::string_view key, int value) {
  if (!table.valid()) return setMany({StoreWrite{std::string(key), value, table}});  // refused, logged
  return write(table, key, StoreValue(value));
}

bool SettingsStore::setString(const StoreTable& table, std::string_view key, std::string_view value) {
  if (!table.valid()) return setMany({StoreWrite{std::string(key), std::string(value), table}});
  return write(table, key, StoreValue(std::string(value)));
}

bool SettingsStore::setMany(const std::vector<StoreWrite>& writes) {
  // Every name is checked before commit is called, so a bad name in the last write also stops the
  // ones before it.
  for (const StoreWrite& w : writes) {
    if (w.table.valid()) continue;
    Log::errorf("store: several sets, at '", w.key, "', refused: '",
                w.table.name.substr(0, StoreTable::kMaxNameLength), "' is no table name; nothing stored");
    return false;
  }
  // No writes count as success, and the backend is not called.
  return writes.empty() || commit(writes);
}

}  // namespace eng
