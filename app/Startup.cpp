/*
 * Holds the set-up steps the different kinds of run share: world options, the process-wide store,
 * the queued test page and input capture.
 */
#include "app/Startup.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/services/GamesServices.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/promotion/AdsCheckSamplePage.h"

namespace app {

eng::WorldOptions worldOptions(const AppOptions& opts, bool headless) {
  eng::WorldOptions wo;
  // An empty option keeps the default folder that WorldOptions comes with.
  if (!opts.contentDir.empty()) wo.contentDir = opts.contentDir;
  wo.seed = opts.seed;
  wo.headless = headless;
  return wo;
}

bool usesThrowawayStore(const AppOptions& opts) {
  if (!opts.dataDir.empty()) return false;
  // --autoplay counts only together with --level; alone it leaves the player's own store in use.
  bool autopilot = opts.campaign > 0 || (opts.autoplay && opts.level > 0);
  return autopilot || !opts.screenshotFile.empty();
}

// The store and the records file are switched together, so both belong either to the player or to
// this run.
void installStore(const AppOptions& opts) {
  if (usesThrowawayStore(opts)) {
    eng::Store::install(std::make_shared<eng::MemoryStore>());
    eng::GamesServices::RecordsFile.clear();  // the games service's records go with the run too
    return;
  }
  // A file that cannot be opened leaves an in-memory store in its place, and the menu says so.
  eng::Store::installFile(userDataDir(opts) + "/settings.db");
  eng::GamesServices::RecordsFile = userDataDir(opts) + "/" + eng::GamesServices::kRecordsFileName;
}

void queueAdsCheck(eng::World& world, const AppOptions& opts) {
  if (opts.adsCheck) world.loadScene(game::AdsCheckSamplePage::kScene);
}

bool startInputCapture(eng::World& world, const AppOptions& opts) {
  if (opts.recordFile.empty() && opts.replayFile.empty()) return true;
  auto* input = world.system<eng::InputSystem>();
  if (!input) return false;
  // With both files named, the replay starts first and recording is tried only if that worked.
  if (!opts.replayFile.empty() && !input->startReplay(opts.replayFile)) return false;
  return opts.recordFile.empty() || input->startRecording(opts.recordFile);
}

}  // namespace app
