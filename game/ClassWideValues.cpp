/*
 * Hands the reset to one function per subsystem, each clearing its own values; a new subsystem
 * with class-wide values needs its call added here too.
 */
#include "game/ClassWideValues.h"

#include "game/flight/FlightClassValues.h"
#include "game/frontend/FrontendClassValues.h"
#include "game/level/LevelClassValues.h"
#include "game/playservices/PlayservicesClassValues.h"
#include "game/promotion/PromotionClassValues.h"
#include "game/push/PushClassValues.h"

namespace game {

void resetClassWideValues() {
  resetFlightClassValues();
  resetLevelClassValues();
  resetFrontendClassValues();
  resetPromotionClassValues();
  resetPushClassValues();
  resetPlayservicesClassValues();
}

}  // namespace game
