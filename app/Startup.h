#pragma once
#include "app/AppOptions.h"

namespace app {
// The player's settings store in the user data folder, installed process-wide.
void installStore(const AppOptions& opts);
}
