// Whole level runs headless: how many game seconds a wall-clock second simulates.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/flight/Autopilot.h"
#include "game/frontend/Menupage.h"
#include "game/level/LevelOutcome.h"

namespace {

// Plays `scene` as level `level` to its end once per iteration, and reports game seconds per
// wall-clock second (loading is not timed).
void measureLevel(benchmark::State& state, const char* scene, int level, bool autopilot) {
  eng::Store::install(std::make_shared<eng::MemoryStore>());
  double simulated = 0, wall = 0;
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
    auto start = std::chrono::steady_clock::now();
    while (!game::LevelOutcome::read(world).ended() && world.time().realTime < 300) world.frame(1.0 / 60);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += world.time().realTime;
  }
  eng::Store::install(nullptr);
  if (wall > 0) state.counters["value"] = simulated / wall;
  state.SetLabel("x");
}

// The test course with the stick untouched (it glides through every ring to the finish).
void level_sim_speed_x(benchmark::State& state) { measureLevel(state, "Testcourse", 1, false); }
BENCHMARK(level_sim_speed_x)->Iterations(3)->Unit(benchmark::kMillisecond);

// The heaviest level (the city at dusk of level 20: the most props, rings and stunts) flown by
// the autopilot through the on-screen controls.
void level_sim_speed_heaviest_x(benchmark::State& state) { measureLevel(state, "Level20_1", 20, true); }
BENCHMARK(level_sim_speed_heaviest_x)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
