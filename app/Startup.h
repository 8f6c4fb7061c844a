#pragma once
#include "app/AppOptions.h"

namespace eng {
class World;
}

namespace app {
// The player's settings store in the user data folder, installed process-wide.
void installStore(const AppOptions& opts);
// --record / --replay on the world's input system; false when a file cannot be used.
bool startInputCapture(eng::World& world, const AppOptions& opts);
}
