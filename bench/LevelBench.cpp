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

// The heaviest level (the city at dusk of level 20: the most props, rings and stunts) flown by
// the autopilot through the on-screen controls.
void level_sim_speed_heaviest_x(benchmark::State& state) {
  eng::Store::install(std::make_shared<eng::MemoryStore>());
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    eng::World world(eng::WorldOptions{});
    game::Menupage::Initializedatanow();
    game::Menupage::Levelselected = 20;
    if (!world.loadSceneNow("Level20_1")) {
      state.SkipWithError("level 20 does not load");
      return;
    }
    world.frame(0);
    world.createObject("Autopilot").addComponent<game::Autopilot>();
    auto start = std::chrono::steady_clock::now();
    while (!game::LevelOutcome::read(world).ended() && world.time().realTime < 300) world.frame(1.0 / 60);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += world.time().realTime;
  }
  eng::Store::install(nullptr);
  state.counters["value"] = simulated / wall;
  state.SetLabel("x");
}
BENCHMARK(level_sim_speed_heaviest_x)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
