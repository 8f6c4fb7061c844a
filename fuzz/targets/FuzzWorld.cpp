/*
 * Builds a headless world on the mirrored content folder and steps it through its frames.
 */
#include "fuzz/targets/FuzzWorld.h"

#include "fuzz/targets/FuzzScratch.h"

namespace fuzz {

std::unique_ptr<eng::World> makeFuzzWorld(std::shared_ptr<eng::SceneFileCache> files) {
  eng::WorldOptions o;
  o.sceneFiles = std::move(files);
  o.contentDir = FuzzScratch::content();
  // The same seed for every input, so randomness drawn from it does not vary between runs.
  o.seed = 1;
  o.headless = true;
  return std::make_unique<eng::World>(o);
}

void runFuzzFrames(eng::World& world, int frames, double dt) {
  world.runFrames(frames, dt);
  world.frame(1.0);
}

}  // namespace fuzz
