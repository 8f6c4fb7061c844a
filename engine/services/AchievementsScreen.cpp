/*
 * Builds the whole screen as JSON from the list of cards, hands it to the base class to show, and
 * then ties the close button to hiding it. Card positions follow from the index alone, filling
 * left to right and then downwards, and the tally is counted in the same pass that lays them out.
 */
#include "engine/services/AchievementsScreen.h"

#include "engine/core/Log.h"
#include "engine/services/GamesPanelJson.h"

namespace eng {

namespace {

namespace P = GamesPanelJson;

constexpr float kCardWidth = 800;   // canvas units
constexpr float kCardHeight = 118;
// With cards 118 high this leaves 14 units between rows; columns 820 apart leave 20 between cards
// 800 wide.
constexpr float kRowStep = 132;
constexpr float kFirstRowY = 245;   // from the panel's centre
constexpr float kColumnX = 410;

nlohmann::json card(const AchievementsScreen::Card& c, int index) {
  // Index 3 lands in the right column of the second row: x = 410, y = 245 - 132 * 1 = 113. The
  // integer division gives the row.
  const float x = (index % AchievementsScreen::kColumns == 0) ? -kColumnX : kColumnX;
  const float y = kFirstRowY - kRowStep * static_cast<float>(index / AchievementsScreen::kColumns);
  const char* color = c.unlocked ? "#1e6b52" : "#2c3e50";
  return P::box("Card " + std::to_string(index + 1), {x, y}, {kCardWidth, kCardHeight}, color,
                {P::box("Badge", {-kCardWidth / 2 + 62, 0}, {84, 84}, c.unlocked ? "#f1c40f" : "#566573"),
                 P::text("Title", c.title, {60, 22}, {640, 56}, 38, P::kTitleColor, "MiddleLeft"),
                 P::text("Status", c.status, {60, -30}, {640, 44}, 30, c.unlocked ? "#ffe08a" : P::kNoteColor,
                         "MiddleLeft", false)});
}

}  // namespace

AchievementsScreen::AchievementsScreen(World& world) : GamesScreen(world, "achievements screen") {}

void AchievementsScreen::open(const std::vector<Card>& cards) {
  int unlocked = 0;
  nlohmann::json children = {P::text("Title", "ACHIEVEMENTS", {0, 420}, {1200, 90}, 62, P::kTitleColor)};
  for (size_t i = 0; i < cards.size(); ++i) {
    children.push_back(card(cards[i], static_cast<int>(i)));
    if (cards[i].unlocked) ++unlocked;
  }
  const std::string tally = std::to_string(unlocked) + " of " + std::to_string(cards.size()) + " unlocked";
  children.push_back(P::text("Tally", tally, {0, 350}, {1200, 50}, 34, P::kNoteColor, "MiddleCenter", false));
  children.push_back(P::button("Close button", "CLOSE", {0, -425}, {380, 96}, P::kQuietColor));
  show(P::screen("Achievements screen", {1700, 1000}, children));
  // The path must match the button's name in the JSON above.
  onPress("Panel/Close button", [this] { pressClose(); });
  Log::infof("games: the achievements screen shows (", tally, ")");
}

}  // namespace eng
