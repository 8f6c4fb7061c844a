#pragma once
#include "app/AppOptions.h"

namespace app {
// Runs the game with no window on the virtual clock; returns the process exit code.
int runHeadless(const AppOptions& opts);
}
