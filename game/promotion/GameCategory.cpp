/*
 * Turns a category into its menu-advert file name through a switch without a default.
 */
#include "game/promotion/GameCategory.h"

namespace game {

std::string menuAdFileName(GameCategory category) {
  switch (category) {
    case GameCategory::Driving: return "Driving.xml";
    case GameCategory::Simulation: return "Simulation.xml";
    case GameCategory::Action: return "Action.xml";
    case GameCategory::Racing: return "Racing.xml";
    case GameCategory::Casual: return "Casual.xml";
    case GameCategory::Tapping: return "Tapping.xml";
    case GameCategory::Match3: return "Match3.xml";
    case GameCategory::Other: return "Innovative.xml";  // not named after the category
  }
  // Reached only by a number cast to the enum from outside 0..7, such as 8.
  return {};
}

}  // namespace game
