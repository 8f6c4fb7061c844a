/*
 * Runs one scene without a window for a set virtual time, then prints the scene's figures and root
 * objects. The class-wide values are reset before the world is built, and input capture begins
 * after the scene is loaded but before the first frame of runFor.
 */
#include "app/HeadlessRun.h"

#include <cstdio>

#include "app/Startup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ClassWideValues.h"

namespace app {

int runHeadless(const AppOptions& opts) {
  game::resetClassWideValues();  // a run in a process that played before starts afresh too
  eng::WorldOptions wo = worldOptions(opts, true);
  eng::World world(wo);
  if (world.buildList().count() == 0) {
    std::fprintf(stderr, "wingsuit: the build list is empty or missing in %s\n", wo.contentDir.c_str());
    return 1;
  }
  // The count check above guarantees that position 0 has a name.
  std::string scene = opts.scene.empty() ? *world.buildList().nameAt(0) : opts.scene;
  if (!world.loadSceneNow(scene)) {
    std::fprintf(stderr, "wingsuit: cannot load scene '%s': %s\n", scene.c_str(),
                 world.lastLoadError().c_str());
    return 1;
  }
  if (!startInputCapture(world, opts)) {
    std::fprintf(stderr, "wingsuit: cannot use the --record / --replay file\n");
    return 1;
  }
  // Queued before runFor, whose frames carry out the switch of scene.
  queueAdsCheck(world, opts);
  world.runFor(opts.seconds, opts.frameDt);
  std::printf("loaded scene '%s' (build position %d): %zu objects, ran %.2f s on the virtual clock\n",
              world.activeSceneName().c_str(), world.activeSceneIndex(), world.objectCount(),
              world.time().time);
  for (eng::GameObject* root : world.roots())
    std::printf("  %s (%d children)\n", root->name().c_str(), root->transform().childCount());
  return 0;
}

}  // namespace app
