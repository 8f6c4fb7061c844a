#pragma once
// The play services' class-wide values (the controller's reference) put back as a program
// start has them. For a fresh run in the same process (tests, the headless runners); call it
// while no world of an earlier run is alive.
namespace game {

void resetPlayservicesClassValues();

}  // namespace game
