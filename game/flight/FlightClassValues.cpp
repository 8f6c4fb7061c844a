/*
 * Writes only static members, so it works with no flyer or spawn point alive.
 */
#include "game/flight/FlightClassValues.h"

#include "game/flight/Instaneplayer.h"
#include "game/flight/wing.h"

namespace game {

void resetFlightClassValues() {
  wing::_camdownvalue = wing::kStartcamdownvalue;
  wing::obj.reset();
  Instaneplayer::_Playerpos = eng::Vec3{0};
}

}  // namespace game
