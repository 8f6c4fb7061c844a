#include "game/promotion/FullScreenController.h"

#include "engine/device/Device.h"
#include "engine/store/Store.h"

namespace game {

void FullScreenController::onCreate() {
  const auto enabled = eng::Store::current().readInt("EnableFullScreen", 0);
  // Only a value known to be 0 means a first run: a store that cannot be read now is left be.
  if (!enabled.known() || enabled.value != 0) return;
  eng::Device::setFullScreen(false);
  invoke("ShowFullScreen", kDelay);
}

void FullScreenController::ShowFullScreen() {
  eng::Device::setFullScreen(true);
  eng::Store::current().setInt("EnableFullScreen", 1);
}

WS_REGISTER(FullScreenController) { t.op("ShowFullScreen", &FullScreenController::ShowFullScreen); }

}  // namespace game
