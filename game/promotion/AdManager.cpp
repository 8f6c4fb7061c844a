#include "game/promotion/AdManager.h"

#include "engine/core/GameObject.h"

namespace game {

eng::Ref<AdManager> AdManager::instance;

// The promotion services are not in the game yet: no scene holds an AdManager, so every caller
// skips its call. These operations get their work with the promotion services.
void AdManager::RunActions(PageType, int, int) {}
void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback callback) {
  if (callback) callback(false);  // no video can be shown: nothing is rewarded
}
void AdManager::ShowMoreGames() {}
void AdManager::ShowLCMoreGames() {}
void AdManager::HideLCMoreGames() {}

void AdManager::onCreate() {
  instance = this;
  gameObject().setPersistent(true);
}

void AdManager::onDestroy() {
  if (instance.get() == this) instance.reset();
}

WS_REGISTER(AdManager) {
  t.op("ShowMoreGames", &AdManager::ShowMoreGames)
      .op("ShowLCMoreGames", &AdManager::ShowLCMoreGames)
      .op("HideLCMoreGames", &AdManager::HideLCMoreGames);
}

}  // namespace game
