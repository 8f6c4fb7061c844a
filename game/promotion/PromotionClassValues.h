#pragma once
// The promotion services' class-wide values (the run's one menu request, the rating callback's
// listeners, the services' references) put back as a program start has them. The addresses the
// app sets from its settings at start-up (AdManager::ConfigBaseAddress) are run settings, not
// game state, and stay. For a fresh run in the same process (tests, the headless runners);
// call it while no world of an earlier run is alive.
namespace game {

void resetPromotionClassValues();

}  // namespace game
