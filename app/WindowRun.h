#pragma once
#include "app/AppOptions.h"

namespace app {
// Plays in a window in real time until the game or the player quits; falls back to the
// headless run when no window or GL context can be had. Returns the process exit code.
int runWindowed(const AppOptions& opts);
// Draws opts.frames frames of the start scene (or --scene) on the virtual clock and writes the
// last one to opts.screenshotFile as a PNG. Returns the process exit code.
int runScreenshot(const AppOptions& opts);
}  // namespace app
