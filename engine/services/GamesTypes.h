#pragma once
// Plain values shared by a games service client and its callers.
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace eng {

// A client's configuration: the game asks for nothing beyond the service's defaults, so it
// has no fields yet; a platform's client adds its own.
struct GamesClientConfiguration {};

// An achievement or leaderboard of the game's account: the service's id and what it shows.
struct GamesEntry {
  std::string id;
  std::string title;
};

// What the game's account holds. A real service reads it from the account; the embedded one
// is told by the game at start-up.
struct GamesCatalogue {
  std::vector<GamesEntry> achievements;
  std::vector<GamesEntry> leaderboards;
  const GamesEntry* achievement(const std::string& id) const;
  const GamesEntry* leaderboard(const std::string& id) const;
};

// A success flag for the caller, on a later frame; dropped when its owner is gone.
using GamesResult = OwnedCallback<bool>;

}  // namespace eng
