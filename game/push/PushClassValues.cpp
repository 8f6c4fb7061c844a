/*
 * Clears the controller's class-wide values and its instance reference in one call.
 */
#include "game/push/PushClassValues.h"

#include "game/push/NotificationController.h"

namespace game {

void resetPushClassValues() {
  NotificationController::resetClassWideValues();
  NotificationController::instance.reset();
}

}  // namespace game
