// Drawing a real level at 1280x720 in an offscreen GL context (SDL_VIDEODRIVER=offscreen): the
// heaviest level (20, the city at dusk) behind the autopilot, with its HUD, terrain, instanced
// props and rings.
//   render_fps_level_720p  frames per second mid-flight
//   frame_p99_level_ms     the 99th percentile of frame times over the first 60 s of flight
//                          (and frame_worst_level_ms, the slowest frame), each frame finished
//   level_load_ms          loading the level and drawing its first frame, textures included
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/autoplay/Autopilot.h"
#include "game/frontend/Menupage.h"
#include "game/level/LevelOutcome.h"
#include "game/level/UIcontrol.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLevel = 20;
constexpr double kFrame = 1.0 / 60;

// A world with an offscreen 1280x720 window; null (and the reason) without a GL context.
std::unique_ptr<eng::World> offscreenWorld(std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  eng::WorldOptions o;
  o.headless = false;
  o.window.width = 1280;
  o.window.height = 720;
  o.window.vsync = false;
  auto world = std::make_unique<eng::World>(o);
  if (!world->system<eng::RenderSystem>()) {
    error = "no GL context: " + eng::RenderSystem::lastError();
    return nullptr;
  }
  return world;
}

// Loads the level and draws its first frame (the level controller starts).
bool startLevel(eng::World& world, int level) {
  game::Menupage::Initializedatanow();
  game::Menupage::Levelselected = level;
  if (!world.loadSceneNow("Level" + std::to_string(level) + "_1")) return false;
  world.frame(0);
  return true;
}

// The level flown up to `seconds` of counted play; null (and the reason) without a GL context.
std::unique_ptr<eng::World> levelMidFlight(int level, float seconds, std::string& error) {
  auto world = offscreenWorld(error);
  if (!world) return nullptr;
  if (!startLevel(*world, level)) {
    error = "the level does not load";
    return nullptr;
  }
  world->createObject("Autopilot").addComponent<game::Autopilot>();
  while (game::UIcontrol::_Finishedtime < seconds && !game::LevelOutcome::read(*world).ended())
    world->frame(kFrame);
  return world;
}

void render_fps_level_720p(benchmark::State& state) {
  eng::Store::install(std::make_shared<eng::MemoryStore>());
  std::string error;
  auto world = levelMidFlight(kLevel, 25, error);
  if (!world) {
    state.SkipWithError(error.c_str());
    eng::Store::install(nullptr);
    return;
  }
  double total = 0;
  long long frames = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    world->frame(kFrame);
    glFinish();
    total += std::chrono::duration<double>(Clock::now() - t0).count();
    ++frames;
  }
  const auto& s = world->system<eng::RenderSystem>()->stats();
  state.counters["value"] = total > 0 ? static_cast<double>(frames) / total : 0;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["drawCalls"] = s.drawCalls;
  state.SetLabel("fps");
  world.reset();
  eng::Store::install(nullptr);
}
BENCHMARK(render_fps_level_720p)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void frame_p99_level_ms(benchmark::State& state) {
  constexpr int kFrames = 3600;  // 60 s
  eng::Store::install(std::make_shared<eng::MemoryStore>());
  std::string error;
  auto world = offscreenWorld(error);
  if (!world || !startLevel(*world, kLevel)) {
    state.SkipWithError(world ? "the level does not load" : error.c_str());
    eng::Store::install(nullptr);
    return;
  }
  world->createObject("Autopilot").addComponent<game::Autopilot>();
  std::vector<double> ms;
  ms.reserve(kFrames);
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) {
      auto t0 = Clock::now();
      world->frame(kFrame);
      glFinish();
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["value"] = ms[ms.size() * 99 / 100];
  state.counters["also:frame_worst_level_ms:ms"] = ms.back();
  state.SetLabel("ms");
  world.reset();
  eng::Store::install(nullptr);
}
BENCHMARK(frame_p99_level_ms)->Iterations(1)->Unit(benchmark::kMillisecond);

void level_load_ms(benchmark::State& state) {
  eng::Store::install(std::make_shared<eng::MemoryStore>());
  double best = 1e9;
  for (auto _ : state) {
    state.PauseTiming();
    std::string error;
    auto world = offscreenWorld(error);
    if (!world) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.ResumeTiming();
    auto t0 = Clock::now();
    bool loaded = startLevel(*world, kLevel);
    glFinish();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    state.PauseTiming();
    if (!loaded) {
      state.SkipWithError("the level does not load");
      break;
    }
    best = std::min(best, ms);
    world.reset();
    state.ResumeTiming();
  }
  eng::Store::install(nullptr);
  state.counters["value"] = best;
  state.SetLabel("ms");
}
BENCHMARK(level_load_ms)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
