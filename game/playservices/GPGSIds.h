#pragma once
// The games service's identifiers of this game's account: ten achievements and the one
// leaderboard (each issued by the service, 18 characters of URL-safe base64).
#include <array>
#include <string>

namespace game {

class GPGSIds {
 public:
  static constexpr const char* achievement_first_flight = "CgkIqZ3h8dYQEAIQAQ";
  static constexpr const char* achievement_up_up_and_away = "CgkIqZ3h8dYQEAIQAg";
  static constexpr const char* achievement_super_dodger = "CgkIqZ3h8dYQEAIQAw";
  static constexpr const char* achievement_hero_of_the_land = "CgkIqZ3h8dYQEAIQBA";
  static constexpr const char* achievement_speed_of_light = "CgkIqZ3h8dYQEAIQBQ";
  static constexpr const char* achievement_eagle_eye_rank = "CgkIqZ3h8dYQEAIQBg";
  static constexpr const char* achievement_turbo_speedster = "CgkIqZ3h8dYQEAIQBw";
  static constexpr const char* achievement_sharp_shooter_general = "CgkIqZ3h8dYQEAIQCA";
  static constexpr const char* achievement_ninja_skill = "CgkIqZ3h8dYQEAIQCQ";
  static constexpr const char* achievement_wingsuit_commando = "CgkIqZ3h8dYQEAIQCg";
  static constexpr const char* leaderboard_best_score = "CgkIqZ3h8dYQEAIQCw";

  struct Named {
    const char* name;  // the constant's name
    const char* id;
  };
  static constexpr int kAchievementCount = 10;
  // In the order of the achievement list.
  static const std::array<Named, kAchievementCount> kAchievements;
  static const Named kLeaderboard;

  // What the service shows for an identifier: its constant's name without the kind, in words
  // ("achievement_up_up_and_away" is "Up Up And Away").
  static std::string titleOf(const std::string& constantName);
};

}  // namespace game
