// The game executable as a whole process:
//   rss_offscreen_level_mb    peak resident memory of 1200 offscreen frames of level 20 at
//                             1280x720 behind the autopilot (the screenshot tool's path)
//   start_to_first_frame_ms   launch to the first shown frame of the start scene, offscreen
//   package_mb                the stripped executable plus content/ in one zip (deflate), as
//                             a phone package holds them
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchProcess.h"

namespace {

namespace fs = std::filesystem;
using bench_support::runProcess;

// WS_BENCH_GAME measures another build of the game (e.g. one kept from before a change).
const std::string kGame = std::getenv("WS_BENCH_GAME") ? std::getenv("WS_BENCH_GAME") : WS_GAME_BINARY;
const std::vector<std::string> kOffscreen{"SDL_VIDEODRIVER=offscreen"};
constexpr const char* kFirstFrameLine = "[info] first frame shown";

// A fresh folder for one run's saved progress and files.
std::string scratch(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("ws_bench_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

void rss_offscreen_level_mb(benchmark::State& state) {
  std::string dir = scratch("rss");
  double peak = 0;
  for (auto _ : state) {
    auto r = runProcess({kGame, "--screenshot", dir + "/level20.png", "--frames", "1200", "--size", "1280x720",
                         "--level", "20", "--autoplay", "--data-dir", dir},
                        kOffscreen);
    if (!r.started || r.status != 0) {
      state.SkipWithError("the game did not run to its screenshot");
      break;
    }
    peak = std::max(peak, r.peakRssMb);
  }
  fs::remove_all(dir);
  state.counters["value"] = peak;
  state.SetLabel("MB");
}
BENCHMARK(rss_offscreen_level_mb)->Iterations(1)->Unit(benchmark::kMillisecond);

void start_to_first_frame_ms(benchmark::State& state) {
  std::string dir = scratch("start");
  double best = 1e9;
  for (auto _ : state) {
    double shown = -1;
    auto r = runProcess({kGame, "--screenshot", dir + "/start.png", "--frames", "2", "--size", "1280x720",
                         "--log-stdout", "--data-dir", dir},
                        kOffscreen, [&](const std::string& line, double ms) {
                          if (line.rfind(kFirstFrameLine, 0) != 0) return true;
                          shown = ms;
                          return false;
                        });
    if (!r.started || shown < 0) {
      state.SkipWithError("the game showed no frame");
      break;
    }
    best = std::min(best, shown);
  }
  fs::remove_all(dir);
  state.counters["value"] = best;
  state.SetLabel("ms");
}
BENCHMARK(start_to_first_frame_ms)->Iterations(7)->Unit(benchmark::kMillisecond);

void package_mb(benchmark::State& state) {
  std::string dir = scratch("package");
  double mb = 0;
  for (auto _ : state) {
    std::string stripped = dir + "/wingsuit", zip = dir + "/package.zip";
    fs::remove(zip);
    auto strip = runProcess({"/usr/bin/strip", "-o", stripped, kGame}, {});
    auto pack = runProcess({"/bin/sh", "-c",
                            "cd '" + std::string(WS_CONTENT_DIR) + "' && zip -q -r -X '" + zip + "' . && cd '" + dir +
                                "' && zip -q -X '" + zip + "' wingsuit"},
                           {});
    if (strip.status != 0 || pack.status != 0 || !fs::exists(zip)) {
      state.SkipWithError("strip or zip failed");
      break;
    }
    mb = static_cast<double>(fs::file_size(zip)) / (1024.0 * 1024.0);
  }
  fs::remove_all(dir);
  state.counters["value"] = mb;
  state.SetLabel("MB");
}
BENCHMARK(package_mb)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
