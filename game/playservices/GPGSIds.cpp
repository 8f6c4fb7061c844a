/*
 * Pairs each identifier with its constant's name and derives a readable title from that name, so
 * the titles need no list of their own.
 */
#include "game/playservices/GPGSIds.h"

#include <cctype>

namespace game {

// Position matters: PlayServicesController picks an id by a level's index in its own list, so a
// reorder changes which achievement a level unlocks.
const std::array<GPGSIds::Named, GPGSIds::kAchievementCount> GPGSIds::kAchievements{{
    {"achievement_first_flight", achievement_first_flight},
    {"achievement_up_up_and_away", achievement_up_up_and_away},
    {"achievement_super_dodger", achievement_super_dodger},
    {"achievement_hero_of_the_land", achievement_hero_of_the_land},
    {"achievement_speed_of_light", achievement_speed_of_light},
    {"achievement_eagle_eye_rank", achievement_eagle_eye_rank},
    {"achievement_turbo_speedster", achievement_turbo_speedster},
    {"achievement_sharp_shooter_general", achievement_sharp_shooter_general},
    {"achievement_ninja_skill", achievement_ninja_skill},
    {"achievement_wingsuit_commando", achievement_wingsuit_commando},
}};

const GPGSIds::Named GPGSIds::kLeaderboard{"leaderboard_best_score", leaderboard_best_score};

std::string GPGSIds::titleOf(const std::string& constantName) {
  // Just the first underscore ends the kind; a name without one is used whole.
  const auto kindEnd = constantName.find('_');
  const std::string words = kindEnd == std::string::npos ? constantName : constantName.substr(kindEnd + 1);
  std::string title;
  bool wordStart = true;
  for (char c : words) {
    if (c == '_') {
      title += ' ';
      wordStart = true;
      continue;
    }
    // std::toupper is undefined for negative values, hence the unsigned char cast.
    title += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    wordStart = false;
  }
  return title;
}

}  // namespace game
