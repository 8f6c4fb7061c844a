#pragma once
// The kind of game a build is: it chooses the menu-advert file of the remote configuration.
#include <string>

namespace game {

enum class GameCategory { Driving = 0, Simulation = 1, Action = 2, Racing = 3, Casual = 4, Tapping = 5, Match3 = 6, Other = 7 };

// "Driving.xml" ... "Match3.xml", "Innovative.xml" for Other; empty outside the categories.
std::string menuAdFileName(GameCategory category);

}  // namespace game
