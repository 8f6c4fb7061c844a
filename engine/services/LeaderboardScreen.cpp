#include "engine/services/LeaderboardScreen.h"

#include "engine/core/Log.h"
#include "engine/services/GamesPanelJson.h"

namespace eng {

namespace P = GamesPanelJson;

LeaderboardScreen::LeaderboardScreen(World& world) : GamesScreen(world, "leaderboard screen") {}

void LeaderboardScreen::open(const std::string& title, const std::string& player, std::optional<std::int64_t> best) {
  // Tests whether a score exists, not its value: a best of 0 still gets the ranked row. The rank
  // is a fixed 1, since only this one player is listed.
  nlohmann::json row = best
      ? P::box("Best row", {0, -15}, {1000, 150}, "#1e6b52",
               {P::text("Rank", "1", {-420, 0}, {100, 100}, 60, "#f1c40f"),
                P::text("Player", player, {-170, 0}, {360, 100}, 44, P::kTitleColor, "MiddleLeft"),
                P::text("Score", std::to_string(*best), {240, 0}, {440, 100}, 56, P::kTitleColor, "MiddleRight")})
      : P::box("Best row", {0, -15}, {1000, 150}, "#2c3e50",
               {P::text("Score", "No score posted yet", {0, 0}, {900, 100}, 40, P::kNoteColor, "MiddleCenter", false)});
  show(P::screen("Leaderboard screen", {1200, 600},
                 {P::text("Title", "LEADERBOARD", {0, 215}, {1100, 90}, 62, P::kTitleColor),
                  P::text("Board", title, {0, 145}, {1100, 60}, 40, P::kNoteColor, "MiddleCenter", false),
                  P::text("Heading", "YOUR BEST", {0, 90}, {1000, 40}, 28, P::kNoteColor),
                  row,
                  P::button("Close button", "CLOSE", {0, -205}, {380, 96}, P::kQuietColor)}));
  // The path must end in the name given to the button above.
  onPress("Panel/Close button", [this] { pressClose(); });
  Log::infof("games: the leaderboard screen shows ", title, best ? " best " + std::to_string(*best) : " with no score");
}

}  // namespace eng
