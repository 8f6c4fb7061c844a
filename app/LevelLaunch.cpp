#include "app/LevelLaunch.h"

#include <cstdio>
#include <string>

#include "app/Startup.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ClassWideValues.h"
#include "game/autoplay/Autopilot.h"
#include "game/frontend/Menupage.h"
#include "game/level/LevelOutcome.h"
#include "game/level/UIcontrol.h"

namespace app {

bool startLevel(eng::World& world, int level) {
  game::Menupage::Initializedatanow();  // a first launch straight into a level keeps its coins
  std::string scene = "Level" + std::to_string(level) + "_1";
  if (!world.buildList().indexOf(scene)) {
    std::fprintf(stderr, "wingsuit: level %d: scene '%s' is not in the build list\n", level, scene.c_str());
    return false;
  }
  game::Menupage::Levelselected = level;
  if (!world.loadSceneNow(scene)) {
    std::fprintf(stderr, "wingsuit: level %d: %s\n", level, world.lastLoadError().c_str());
    return false;
  }
  world.frame(0);  // starts: the level controller reads its tables
  if (!game::UIcontrol::obj) {
    std::fprintf(stderr, "wingsuit: level %d: scene '%s' has no level controller\n", level, scene.c_str());
    return false;
  }
  // The level shows its level-fail panel at once: the run reports that as its outcome.
  if (!game::UIcontrol::obj->Tablesvalid)
    std::fprintf(stderr, "wingsuit: level %d: the per-level tables have no entry for it\n", level);
  return true;
}

bool startLevel(eng::World& world, const AppOptions& opts) {
  if (!startLevel(world, opts.level)) return false;
  // A replay already holds every touch of the recorded run.
  if (opts.autoplay && opts.replayFile.empty())
    world.createObject("Autopilot").addComponent<game::Autopilot>();
  return true;
}

int runLevelHeadless(const AppOptions& opts) {
  game::resetClassWideValues();  // a run in a process that played before starts afresh too
  eng::WorldOptions wo = worldOptions(opts, true);
  eng::World world(wo);
  if (!startInputCapture(world, opts)) {
    std::fprintf(stderr, "wingsuit: cannot use the --record / --replay file\n");
    return 1;
  }
  if (!startLevel(world, opts)) return 1;
  game::LevelOutcome outcome = game::LevelOutcome::read(world);
  // Unscaled: a game frozen at time scale 0 still ends.
  while (!outcome.ended() && world.time().realTime < opts.levelSeconds) {
    world.frame(opts.frameDt);
    outcome = game::LevelOutcome::read(world);
  }
  std::printf("%s\n", outcome.line().c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace app
