// Whole level runs headless: how many game seconds a second of the process's CPU time
// simulates. Each iteration plays the level once; the figure is the fastest run (the one the
// machine's other work disturbed least), so it holds still on a busy machine.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/autoplay/Autopilot.h"
#include "game/frontend/Menupage.h"
#include "game/level/LevelOutcome.h"

namespace {

constexpr int kRuns = 15;

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Plays `scene` as level `level` to its end once per iteration, and reports game seconds per
// CPU second of the fastest run (loading is not timed).
void measureLevel(benchmark::State& state, const char* scene, int level, bool autopilot) {
  eng::Store::install(std::make_shared<eng::MemoryStore>());
  double best = 0;
  for (auto _ : state) {
    eng::World world(eng::WorldOptions{});
    game::Menupage::Initializedatanow();
    game::Menupage::Levelselected = level;
    if (!world.loadSceneNow(scene)) {
      state.SkipWithError("the level does not load");
      break;
    }
    if (autopilot) {
      world.frame(0);
      world.createObject("Autopilot").addComponent<game::Autopilot>();
    }
    double start = cpuSeconds();
    while (!game::LevelOutcome::read(world).ended() && world.time().realTime < 300) world.frame(1.0 / 60);
    double cpu = cpuSeconds() - start;
    if (cpu > 0) best = std::max(best, world.time().realTime / cpu);
  }
  eng::Store::install(nullptr);
  state.counters["value"] = best;
  state.SetLabel("x");
}

// The test course with the stick untouched (it glides through every ring to the finish).
void level_sim_speed_x(benchmark::State& state) { measureLevel(state, "Testcourse", 1, false); }
BENCHMARK(level_sim_speed_x)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

// The heaviest level (the city at dusk of level 20: the most props, rings and stunts) flown by
// the autopilot through the on-screen controls.
void level_sim_speed_heaviest_x(benchmark::State& state) { measureLevel(state, "Level20_1", 20, true); }
BENCHMARK(level_sim_speed_heaviest_x)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

}  // namespace
