#pragma once
// The replay target's course (fuzz/scenes/Replaycourse.json, written by tools/levelgen): the
// flyer, the HUD without its tutorial prompts and one of each course object within the first
// seconds of flight, with no intro, so every input costs a small load and a few seconds of play.
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace fuzz {

// Three seconds at a slow phone's rate: the jump ends after one, the controls show after 2.5.
constexpr int kReplayFrames = 60;
constexpr double kReplayFrameDt = 1.0 / 20;

// A fresh world over the scratch content with the course loaded; nullptr when it fails to load.
std::unique_ptr<eng::World> loadReplayCourse();

}  // namespace fuzz
