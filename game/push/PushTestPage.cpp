/*
 * Passes the page's test request on to the current NotificationController and loads the ad test
 * scene on back; the page keeps no state of its own.
 */
#include "game/push/PushTestPage.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/push/NotificationController.h"

namespace game {

void PushTestPage::sendTestNotification(int seconds) {
  eng::Log::infof("------ sendTestNotification ", seconds);
  // Looked up at each press, so the page never holds on to a controller from an earlier moment.
  NotificationController* push = NotificationController::instance.get();
  if (!push) return eng::Log::info("----- sendTestNotification skipped: no NotificationController in the game");
  push->sendTestNotification(seconds);
}

void PushTestPage::BackClick() {
  eng::Log::info("------ BackClick");
  world().loadScene(kBackScene);
}

WS_REGISTER(PushTestPage) {
  t.op("sendTestNotification", &PushTestPage::sendTestNotification).op("BackClick", &PushTestPage::BackClick);
}

}  // namespace game
