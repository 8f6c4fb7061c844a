#pragma once
// The flight subsystem's class-wide values (the camera turn rate shared by flyer and camera,
// the start point of the level's flyer, the flyer's reference) put back as a program start
// has them. For a fresh run in the same process (tests, the headless runners); call it while
// no world of an earlier run is alive.
//
// Contract names (scene files, stored data): none.
namespace game {

void resetFlightClassValues();

}  // namespace game
