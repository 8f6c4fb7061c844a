#pragma once
// Pays a reminder's coin gift through the reward path (CallbacksController), as a watched
// video's coins; without the reward handling in the game nothing is paid, and that is logged.
namespace game {

class PushGift {
 public:
  static void pay(int coins);
};

}  // namespace game
