#pragma once
// Helpers shared by the settings store tests: a scratch folder, captured log lines,
// raw file bytes and a second SQLite connection that plays "another process".
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace storetest {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    path_ = fs::path(testing::TempDir()) /
            ("ws-store-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Collects error lines while alive.
class LogCapture {
 public:
  LogCapture() {
    id_ = eng::Log::addSink([this](eng::LogLevel level, std::string_view line) {
      if (level != eng::LogLevel::Error) return;
      std::lock_guard lock(mutex_);
      errors_.emplace_back(line);
    });
  }
  ~LogCapture() { eng::Log::removeSink(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool hasErrorWith(const std::string& text) {
    std::lock_guard lock(mutex_);
    for (const auto& line : errors_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::size_t errorCount() {
    std::lock_guard lock(mutex_);
    return errors_.size();
  }

 private:
  int id_ = 0;
  std::mutex mutex_;
  std::vector<std::string> errors_;
};

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Deterministic noise that no SQLite header or page can be mistaken for.
inline std::string noise(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  unsigned state = seed * 2654435761u + 1;
  for (auto& b : bytes) {
    state = state * 1664525u + 1013904223u;
    b = static_cast<char>(state >> 24);
  }
  return bytes;
}

// A plain connection to the same file, as another process would hold it.
class RawDb {
 public:
  explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  std::string firstText(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return text;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Values whose kind must survive exactly: digit strings stay strings, ints stay ints. A text
// that holds a whole number within int range also reads as that int (`asInt`).
struct KindCase {
  const char* key;
  eng::StoreValue value;
  std::optional<int> asInt = std::nullopt;
};

inline const std::vector<KindCase>& kindCases() {
  static const std::vector<KindCase> cases = {
      {"digits", std::string("100000000000000")},
      {"leading zero", std::string("007"), 7},
      {"negative digits", std::string("-5"), -5},
      {"padded digits", std::string(" 42")},
      {"decimal text", std::string("3.5")},
      {"empty text", std::string()},
      {"zero", 0},
      {"minus one", -1},
      {"billion", 1'000'000'000},
      {"int max", INT_MAX},
      {"int min", INT_MIN},
  };
  return cases;
}

inline bool store(eng::SettingsStore& s, const KindCase& c) {
  if (const int* number = std::get_if<int>(&c.value)) return s.setInt(c.key, *number);
  return s.setString(c.key, std::get<std::string>(c.value));
}

// Reads the case back as both kinds: its own kind gives the value; the other gives the
// fallback as a wrong kind, except a text read as the whole number it holds.
inline void expectKept(eng::SettingsStore& s, const KindCase& c) {
  SCOPED_TRACE(c.key);
  EXPECT_TRUE(s.hasKey(c.key));
  if (const int* number = std::get_if<int>(&c.value)) {
    EXPECT_TRUE(s.hasInt(c.key));
    EXPECT_FALSE(s.hasString(c.key));
    EXPECT_EQ(s.getInt(c.key, 12345), *number);
    EXPECT_EQ(s.readString(c.key, "fallback").state, eng::ReadState::WrongKind);
    EXPECT_EQ(s.getString(c.key, "fallback"), "fallback");
  } else {
    EXPECT_TRUE(s.hasString(c.key));
    EXPECT_EQ(s.getString(c.key, "fallback"), std::get<std::string>(c.value));
    EXPECT_EQ(s.hasInt(c.key), c.asInt.has_value());
    EXPECT_EQ(s.getInt(c.key, 12345), c.asInt.value_or(12345));
    EXPECT_EQ(s.readInt(c.key).state, c.asInt ? eng::ReadState::Found : eng::ReadState::WrongKind);
  }
}

}  // namespace storetest
