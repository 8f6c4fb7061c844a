// Cost of one committed settings write, as the game pays it when a run ends or a coin is banked.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder for one benchmark run, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() : path_(fs::temp_directory_path() / ("ws-bench-store-" + std::to_string(::getpid()))) {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

}  // namespace

// One setInt, committed before it returns; keys and values alternate so no write is a repeat.
static void store_set_us(benchmark::State& state) {
  BenchFolder folder;
  eng::SqliteStore store(folder.file("settings.db"));
  int i = 0;
  for (auto _ : state) {
    if (!store.setInt((i & 1) ? "cash" : "best", i)) {
      state.SkipWithError("a set failed");
      break;
    }
    ++i;
  }
}
BENCHMARK(store_set_us);
