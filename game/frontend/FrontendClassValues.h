#pragma once
// The front end's class-wide values (the chosen level, the return-to-level-selection flag, the
// mute flag, the menu scripts' references) put back as a program start has them. For a fresh
// run in the same process (tests, the headless runners); call it while no world of an earlier
// run is alive.
namespace game {

void resetFrontendClassValues();

}  // namespace game
