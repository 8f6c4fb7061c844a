#include "game/frontend/Premenu.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "game/frontend/Menupage.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/MenuSceneRequest.h"

namespace game {

void Premenu::onCreate() {
  Menupage::Initializedatanow();
  eng::Device::setSleepTimeout(eng::SleepTimeout::NeverSleep);
  cancelInvoke("Loadlevlnow");
  invoke("Loadlevlnow", kMenuDelay);
}

// While the promotion services run they open the menu by their own rule (the house advert
// or their fallback wait); the start script opens it only when they are absent.
void Premenu::Loadlevlnow() {
  if (AdManager::instance || !MenuSceneRequest::claim()) return;
  world().loadScene("Menu", eng::LoadMode::Single, true);
}

WS_REGISTER(Premenu) { t.op("Loadlevlnow", &Premenu::Loadlevlnow); }

}  // namespace game
