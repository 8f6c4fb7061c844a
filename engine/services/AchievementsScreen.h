#pragma once
// The games service's achievements screen: every achievement of the game with its title,
// locked or unlocked (with the day it was unlocked), two columns of cards.
#include <string>
#include <vector>

#include "engine/services/GamesScreen.h"

namespace eng {

class AchievementsScreen : public GamesScreen {
 public:
  struct Card {
    std::string title;
    bool unlocked = false;
    std::string status;  // "Unlocked 24 Dec 2026", "Locked"
  };
  static constexpr int kColumns = 2;

  explicit AchievementsScreen(World& world);
  void open(const std::vector<Card>& cards);
  void pressClose() { hide(); }
};

}  // namespace eng
