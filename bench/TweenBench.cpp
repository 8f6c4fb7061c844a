// One headless frame with a thousand running move tweens, one per object.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

void tweens_1000_us(benchmark::State& state) {
  eng::WorldOptions o;
  o.createSystems = false;  // the tween system alone: no physics, input or drawing
  eng::World world(o);
  world.addSystem(eng::TweenSystem::create(world, o));
  for (int i = 0; i < 1000; ++i) {
    eng::GameObject& g = world.createObject("Tweened");
    g.transform().setPosition({static_cast<float>(i), 0, 0});
    // Ping-pong keeps every one of them running for the whole measurement.
    eng::Tween::move(g, {static_cast<float>(i), 10, 5}, 2.0f).ease(eng::Ease::InOutSine).pingPong();
  }
  world.frame(1.0 / 60);
  for (auto _ : state) world.frame(1.0 / 60);
  state.counters["running"] = static_cast<double>(world.system<eng::TweenSystem>()->runningCount());
}
BENCHMARK(tweens_1000_us)->Unit(benchmark::kMicrosecond);

}  // namespace
