#pragma once
// Every subsystem's class-wide values put back as a program start has them, so nothing an
// earlier run in the same process left (a save point, a counted time, a mute flag, a claimed
// menu request) reaches the next one. Called before a run by the test fixtures and the headless
// level and campaign runners, while no world of an earlier run is alive; the game itself never
// calls it (its class-wide values live across scene loads on purpose).
namespace game {

void resetClassWideValues();

}  // namespace game
