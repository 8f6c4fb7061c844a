// The wingsuit executable: parses the command line, then runs the game in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppOptions.h"
#include "app/CampaignRun.h"
#include "app/ConfigAddress.h"
#include "app/HeadlessRun.h"
#include "app/LevelLaunch.h"
#include "app/PushSettings.h"
#include "app/Startup.h"
#include "app/WindowRun.h"
#include "engine/core/Log.h"

namespace {

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// With no display and nothing asked for, three levels are played as a player would.
bool playsCampaignForLackOfDisplay(const app::AppOptions& opts) {
  return !opts.headless && !app::hasDisplay() && opts.screenshotFile.empty() && opts.campaign == 0 &&
         opts.level == 0 && opts.scene.empty() && opts.replayFile.empty() && opts.recordFile.empty() &&
         !opts.adsCheck;
}

}  // namespace

int main(int argc, char** argv) {
  app::AppOptions opts;
  std::string error;
  if (!app::parseOptions(argc, argv, opts, error)) {
    std::fprintf(stderr, "wingsuit: %s\n%s", error.c_str(), app::usage().c_str());
    return 2;
  }
  if (opts.help) {
    std::printf("%s", app::usage().c_str());
    return 0;
  }
  if (playsCampaignForLackOfDisplay(opts)) {
    opts.headless = true;
    opts.campaign = 3;
    say("no display found: running headless on the virtual clock; the autopilot plays three levels");
  } else if (!opts.headless && !app::hasDisplay() && opts.screenshotFile.empty() && opts.campaign == 0) {
    opts.headless = true;
    say("no display found: running headless on the virtual clock");
  }
  app::setUpLogging(opts);
  app::applyConfigAddress();
  app::applyPushSettings(opts);
  app::installStore(opts);
  if (app::usesThrowawayStore(opts))
    say("saved progress: a throw-away store for this run (--data-dir DIR keeps it in DIR)");
  if (!opts.screenshotFile.empty()) {
    // A screenshot needs no display: SDL's offscreen driver draws through EGL.
    if (!app::hasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return app::runScreenshot(opts);
  }
  if (opts.campaign > 0) return app::runCampaignHeadless(opts);
  if (opts.headless) return opts.level > 0 ? app::runLevelHeadless(opts) : app::runHeadless(opts);
  return app::runWindowed(opts);
}
