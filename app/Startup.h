#pragma once
#include "app/AppOptions.h"

#include "engine/core/World.h"

namespace app {
// The world's options from the command line (content folder, seed) for a headless or windowed run.
eng::WorldOptions worldOptions(const AppOptions& opts, bool headless);
// Autopilot, campaign and screenshot runs keep the player's progress out of reach unless a data
// folder is named: they play on an in-memory store that is gone when the run ends.
bool usesThrowawayStore(const AppOptions& opts);
// The player's settings store in the user data folder (or the throw-away one), installed process-wide.
void installStore(const AppOptions& opts);
// --ads-check: once the start scene (with the promotion objects) has run one frame, the ad
// networks' test page replaces it.
void queueAdsCheck(eng::World& world, const AppOptions& opts);
// --record / --replay on the world's input system; false when a file cannot be used.
bool startInputCapture(eng::World& world, const AppOptions& opts);
}
