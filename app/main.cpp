// The wingsuit executable: parses the command line, then runs the game in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppOptions.h"
#include "app/CampaignRun.h"
#include "app/HeadlessRun.h"
#include "app/LevelLaunch.h"
#include "app/Startup.h"
#include "app/WindowRun.h"
#include "engine/core/Log.h"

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
  app::setUpLogging(opts);
  app::installStore(opts);
  if (!opts.screenshotFile.empty()) {
    // A screenshot needs no display: SDL's offscreen driver draws through EGL.
    if (!app::hasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return app::runScreenshot(opts);
  }
  if (opts.campaign > 0) return app::runCampaignHeadless(opts);
  if (!opts.headless && !app::hasDisplay()) {
    std::printf("no display found: running headless on the virtual clock\n");
    std::fflush(stdout);
    opts.headless = true;
    // Nothing to watch and nothing asked for: play three levels as a player would.
    bool plain = opts.level == 0 && opts.scene.empty() && opts.replayFile.empty() && opts.recordFile.empty();
    if (plain) {
      opts.campaign = 3;
      return app::runCampaignHeadless(opts);
    }
  }
  if (opts.headless) return opts.level > 0 ? app::runLevelHeadless(opts) : app::runHeadless(opts);
  return app::runWindowed(opts);
}
