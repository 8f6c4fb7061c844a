#pragma once
// The direct launch of one level for tools: --level N, headless on the virtual clock.
#include "app/AppOptions.h"

namespace eng {
class World;
}

namespace app {

// Loads "Level" N "_1" with the chosen level set; false (with the reason printed) when the
// scene cannot be loaded. A level the per-level tables lack loads and fails at once.
bool startLevel(eng::World& world, int level);
// startLevel, then the autopilot takes the controls when asked for (--autoplay).
bool startLevel(eng::World& world, const AppOptions& opts);
// Runs until an end panel shows or `seconds` of unscaled virtual time pass, prints the result
// line and returns the exit code (0 for every outcome).
int runLevelHeadless(const AppOptions& opts);

}  // namespace app
