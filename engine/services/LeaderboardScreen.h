#pragma once
// The games service's leaderboard screen: the board's title and the player's best score.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/services/GamesScreen.h"

namespace eng {

class LeaderboardScreen : public GamesScreen {
 public:
  explicit LeaderboardScreen(World& world);
  // best: none while nothing was posted.
  void open(const std::string& title, const std::string& player, std::optional<std::int64_t> best);
  void pressClose() { hide(); }
};

}  // namespace eng
