#pragma once
// The level subsystem's class-wide values (the running level's targets, counters and near
// misses, save pose, worn suit, coin value, time limit and counted time, the music track, the
// level scripts' references) put back as a program start has them. For a fresh run in the same process
// (tests, the headless runners); call it while no world of an earlier run is alive.
//
// Contract names (scene files, stored data): none.
namespace game {

void resetLevelClassValues();

}  // namespace game
