#pragma once
// The keys of a level on a desktop, in one place: the flyer, the HUD, the key hints overlay,
// the command line's help and the advert debug overlay (which must not take one) read them here.
// Steering is the engine's Horizontal and Vertical axes: the arrow keys, WASD and the pad.
#include <vector>

#include "engine/input/Key.h"

namespace game {

class FlightKeys {
 public:
  struct Hint {
    const char* action;
    const char* keys;
  };

  static constexpr eng::Key kBoost = eng::Key::B;
  static constexpr eng::Key kChute = eng::Key::Space;
  static constexpr eng::Key kSavePoint = eng::Key::LeftCtrl;  // back to the last save point
  static constexpr eng::Key kPause = eng::Key::P;
  static constexpr eng::Key kHints = eng::Key::H;             // shows or hides the key hints

  // What a player reads: one line per action, in the order the overlay lists them.
  static const std::vector<Hint>& hints();
  // A key the game itself answers to (the back key included).
  static bool isGameKey(eng::Key key);
};

}  // namespace game
