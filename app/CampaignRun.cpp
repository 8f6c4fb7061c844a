/*
 * Plays the requested number of levels without a window, on a virtual clock with a fixed step. In
 * each pass CampaignPlayer first looks at the world, then the world runs one frame, until the
 * player is done, has failed or the time is used up. Each of these endings prints the summary, but
 * only the first returns 0.
 */
#include "app/CampaignRun.h"

#include <cstdio>
#include <string>

#include "app/Startup.h"
#include "engine/core/World.h"
#include "game/ClassWideValues.h"
#include "game/autoplay/CampaignPlayer.h"

namespace app {

namespace {

constexpr double kSecondsPerLevel = 900;  // virtual seconds, retries and menus included

void printLine(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int runCampaignHeadless(const AppOptions& opts) {
  game::resetClassWideValues();  // a run in a process that played before starts afresh too
  eng::WorldOptions wo = worldOptions(opts, true);
  eng::World world(wo);
  auto first = world.buildList().nameAt(0);
  if (!first || !world.loadSceneNow(*first)) {
    std::fprintf(stderr, "wingsuit: cannot load the first scene of the build: %s\n", world.lastLoadError().c_str());
    return 1;
  }
  game::CampaignPlayer player(opts.campaign, printLine);
  const double limit = kSecondsPerLevel * opts.campaign;
  // The limit grows with the campaign: 3 levels get 2700 seconds.
  while (world.time().realTime < limit) {
    auto state = player.update(world);
    if (state == game::CampaignPlayer::State::Done) {
      printLine(game::CampaignPlayer::summary(player.completed()));
      return 0;
    }
    if (state == game::CampaignPlayer::State::Failed) {
      // The first attempt counts as well, hence one more than the retries.
      std::fprintf(stderr, "wingsuit: a level failed %d times in a row; the campaign stops\n",
                   game::CampaignPlayer::kRetries + 1);
      printLine(game::CampaignPlayer::summary(player.completed()));
      return 1;
    }
    world.frame(opts.frameDt);
  }
  std::fprintf(stderr, "wingsuit: the campaign did not finish within %.0f virtual seconds\n", limit);
  printLine(game::CampaignPlayer::summary(player.completed()));
  return 1;
}

}  // namespace app
