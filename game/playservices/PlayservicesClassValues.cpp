/*
 * Drops the static controller reference, so the next run starts without one.
 */
#include "game/playservices/PlayservicesClassValues.h"

#include "game/playservices/PlayServicesController.h"

namespace game {

void resetPlayservicesClassValues() { PlayServicesController::instance.reset(); }

}  // namespace game
