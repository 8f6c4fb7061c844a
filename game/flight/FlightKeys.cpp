/*
 * Keeps the overlay's key text and the test for taken keys; the text is separate from the key
 * constants, so a changed key needs both edited.
 */
#include "game/flight/FlightKeys.h"

namespace game {

const std::vector<FlightKeys::Hint>& FlightKeys::hints() {
  static const std::vector<Hint> lines = {
      {"STEER", "ARROWS / WASD"},
      {"BOOST", "B"},
      {"CHUTE", "SPACE"},
      {"BACK TO SAVE POINT", "LEFT CTRL"},
      {"PAUSE", "P"},
      {"SHOW / HIDE KEYS", "H"},
  };
  return lines;
}

// Steering keys come in through the engine's axes and return false here.
bool FlightKeys::isGameKey(eng::Key key) {
  for (eng::Key k : {kBoost, kChute, kSavePoint, kPause, kHints, eng::Key::Escape})
    if (key == k) return true;
  return false;
}

}  // namespace game
