// Drawing speed of a real level at 1280x720 in an offscreen GL context (SDL_VIDEODRIVER=
// offscreen): the heaviest level (20, the city at dusk) mid-flight behind the autopilot, with
// its HUD, terrain, instanced props and rings.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/flight/Autopilot.h"
#include "game/frontend/Menupage.h"
#include "game/level/LevelOutcome.h"
#include "game/level/UIcontrol.h"

namespace {

using Clock = std::chrono::steady_clock;

// The level flown up to `seconds` of counted play; null (and the reason) without a GL context.
std::unique_ptr<eng::World> levelMidFlight(int level, float seconds, std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  eng::WindowSettings ws;
  ws.width = 1280;
  ws.height = 720;
  ws.vsync = false;
  eng::RenderSystem::setWindowSettings(ws);
  eng::WorldOptions o;
  o.headless = false;
  auto world = std::make_unique<eng::World>(o);
  if (!world->system<eng::RenderSystem>()) {
    error = "no GL context: " + eng::RenderSystem::lastError();
    return nullptr;
  }
  game::Menupage::Initializedatanow();
  game::Menupage::Levelselected = level;
  if (!world->loadSceneNow("Level" + std::to_string(level) + "_1")) {
    error = "the level does not load";
    return nullptr;
  }
  world->frame(0);
  world->createObject("Autopilot").addComponent<game::Autopilot>();
  while (game::UIcontrol::_Finishedtime < seconds && !game::LevelOutcome::read(*world).ended())
    world->frame(1.0 / 60);
  return world;
}

void render_fps_level_720p(benchmark::State& state) {
  eng::Store::install(std::make_shared<eng::MemoryStore>());
  std::string error;
  auto world = levelMidFlight(20, 25, error);
  if (!world) {
    state.SkipWithError(error.c_str());
    eng::Store::install(nullptr);
    return;
  }
  double total = 0;
  long long frames = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    world->frame(1.0 / 60);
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

}  // namespace
