// Whole level runs headless: how many game seconds a wall-clock second simulates.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/frontend/Menupage.h"
#include "game/level/LevelOutcome.h"

namespace {

// Flies the test course with the stick untouched (it glides through every ring to the finish).
void level_sim_speed_x(benchmark::State& state) {
  eng::Store::install(std::make_shared<eng::MemoryStore>());
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    eng::World world(eng::WorldOptions{});
    game::Menupage::Initializedatanow();
    game::Menupage::Levelselected = 1;
    if (!world.loadSceneNow("Testcourse")) {
      state.SkipWithError("the test course does not load");
      return;
    }
    auto start = std::chrono::steady_clock::now();
    while (!game::LevelOutcome::read(world).ended() && world.time().realTime < 300) world.frame(1.0 / 60);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += world.time().realTime;
  }
  eng::Store::install(nullptr);
  state.counters["value"] = simulated / wall;
  state.SetLabel("x");
}
BENCHMARK(level_sim_speed_x)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
