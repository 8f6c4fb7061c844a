#pragma once
// Pays a reminder's coin gift through the reward path, as a watched video's coins.
namespace game {

class PushGift {
 public:
  static void pay(int coins);
};

}  // namespace game
