// One headless frame of the core with many idle objects.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

class IdleBehaviour : public eng::Component {
  WS_COMPONENT(IdleBehaviour)
 public:
  void onPhysicsStep() override {}
  void onFrame() override {}
  void onLateFrame() override {}
};
WS_REGISTER(IdleBehaviour) {}

void frame_overhead_10k_objects_us(benchmark::State& state) {
  eng::WorldOptions o;
  o.createSystems = false;  // the core alone: no physics, tweens or drawing
  eng::World world(o);
  for (int i = 0; i < 10000; ++i) world.createObject("Idle").addComponent<IdleBehaviour>();
  world.frame(0);
  for (auto _ : state) world.frame(0.02);  // one physics step per frame
}
BENCHMARK(frame_overhead_10k_objects_us)->Unit(benchmark::kMicrosecond);

}  // namespace
