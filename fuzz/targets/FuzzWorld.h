#pragma once
// A headless world over the scratch content folder, as the game would run it.
#include <memory>

#include "engine/core/World.h"

namespace fuzz {

constexpr int kFuzzFrames = 30;         // half a second: starts, a few physics steps, tweens
constexpr double kFuzzFrameDt = 1.0 / 60;

// `files`: parsed files shared with earlier worlds (only for inputs that never replace a file).
std::unique_ptr<eng::World> makeFuzzWorld(std::shared_ptr<eng::SceneFileCache> files = nullptr);
// The frames, then one long frame (the clock's cap) so timers and loops jump far.
void runFuzzFrames(eng::World& world, int frames = kFuzzFrames, double dt = kFuzzFrameDt);

}  // namespace fuzz
