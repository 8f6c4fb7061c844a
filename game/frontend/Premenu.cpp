#include "game/frontend/Premenu.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "game/frontend/Menupage.h"

namespace game {

void Premenu::onCreate() {
  Menupage::Initializedatanow();
  eng::Device::setSleepTimeout(eng::SleepTimeout::NeverSleep);
  cancelInvoke("Loadlevlnow");
  invoke("Loadlevlnow", kMenuDelay);
}

void Premenu::Loadlevlnow() { world().loadScene("Menu", eng::LoadMode::Single, true); }

WS_REGISTER(Premenu) { t.op("Loadlevlnow", &Premenu::Loadlevlnow); }

}  // namespace game
