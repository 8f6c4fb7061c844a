// Level complete as it reaches the games service: the completed level's achievement, by the
// first position of the level in the controller's list, reported at 100 percent while signed
// in; the coin total posted to the leaderboard, which keeps the best. The player signs in and
// opens the screens with the button components a scene puts on its buttons.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/GamesServices.h"
#include "engine/ui/Text.h"
#include "game/playservices/GPGSIds.h"
#include "game/playservices/PlayServicesController.h"
#include "game/promotion/LevelPromotionFixture.h"

using game::GPGSIds;

namespace {

// A level's index here is its achievement position: level 4 sits at index 2 and unlocks
// achievement 2, while level 3 is not listed and unlocks nothing.
const std::vector<int> kLevels{1, 2, 4, 6, 8, 10, 12, 14, 17, 20};

// The JSON library turns a brace list made up of string-led pairs into an object and other lists
// into arrays. The extra braces around the single object are what keep "objects" an array.
nlohmann::json playServicesRoot(const std::vector<int>& levels) {
  return {{"objects",
           {{{"name", "PlayServicesController"},
             {"components", {{{"type", "KeepAcrossScenes"}},
                             {{"type", "PlayServicesController"}, {"UnlockAchievementsInLvls", levels}}}}}}}};
}

// The handler argument is the component type that reacts to the click. With a width of 120,
// buttons at x -100 and 100 stay 80 units apart, so a tap on one cannot land on the other.
nlohmann::json button(const char* name, const char* handler, float x) {
  return {{"name", name},
          {"components", {{{"type", "RectTransform"}, {"anchorMin", {0.5, 1}}, {"anchorMax", {0.5, 1}},
                           {"anchoredPosition", {x, -40}}, {"sizeDelta", {120, 60}}},
                          {{"type", "Image"}},
                          {{"type", "Button"}},
                          {{"type", handler}}}}};
}

// A canvas above the HUD with a button of each component, kept across the level's reloads.
const nlohmann::json kHandlerButtons = {
    {"objects",
     {{{"name", "Test buttons"},
       {"persistent", true},
       {"components", {{{"type", "Canvas"}, {"sortOrder", 900}}}},
       {"children", {button("Achievements", "ShowAchHandler", -100), button("Leaderboard", "ShowLBHandler", 100)}}}}}};

// Drives level completion against the local games service with a clock the test controls. A test
// calls load(), usually signIn(), then complete(), and reads the result from the service's
// records, its screens and the log. The controller and the test buttons outlive scene reloads, so
// completeAgain() continues with the same sign-in.
class LevelCompleteAchievementsTest : public testing_support::LevelPromotionFixture {
 protected:
  using UIcontrol = game::UIcontrol;

  void load(int level, const std::vector<int>& levels = kLevels) {
    loadWithPromotion(level);
    // The sign-in answer and the clock are set before the controller is spawned, so both are in
    // place when it starts.
    games().setHeadlessAnswer(eng::SignInAnswer::Player);
    // The lambda reads the member at each call, so advancing now changes the date of later
    // unlocks.
    games().setClock([this] { return now; });
    spawn(playServicesRoot(levels));
    spawn(kHandlerButtons);
    frames(1, 0);
  }
  eng::LocalGamesService& games() { return *world().system<eng::GamesServices>()->local(); }
  void signIn() {
    // While signed out, this button leads to the sign-in screen; once signed in, the same tap
    // opens the achievements. Call this helper only while signed out.
    tap("Test buttons/Achievements");
    ASSERT_TRUE(games().signInScreen().showing());
    tap("Sign-in screen/Panel/Sign in button");
    frames(1);
    ASSERT_TRUE(games().isSignedIn());
  }
  // The level-complete panel comes up, as the finish sensor shows it.
  void complete() {
    // The 300 is added to the stored coins, and that sum is what reaches the leaderboard: 50
    // stored coins become 350.
    UIcontrol::_Scoretoassign = 300;
    UIcontrol::_Timervalue = 120;
    UIcontrol::_Finishedtime = 70;
    ui().Levelcompleteset->setActive(true);
    frames(2);
  }
  void completeAgain() {
    // A fresh scene brings the panel back hidden, so activating it counts as a new completion.
    ASSERT_TRUE(world().loadSceneNow("Testcourse")) << world().lastLoadError();
    frames(1, 0);
    complete();
  }
  std::optional<std::int64_t> unlockedAt(int achievement) {
    // The at() call throws for a position outside the achievement table; an empty result means the
    // achievement is still locked.
    return games().records().achievement(GPGSIds::kAchievements.at(static_cast<size_t>(achievement)).id).unlockedAt;
  }
  // Positions come out in ascending order, so the result compares directly with a literal list.
  std::vector<int> unlocked() {
    std::vector<int> out;
    for (int i = 0; i < GPGSIds::kAchievementCount; ++i)
      if (unlockedAt(i)) out.push_back(i);
    return out;
  }
  std::string textOf(const std::string& path) { return object(path).getComponent<eng::Text>()->text; }

  // Starting at noon, steps of 86400 seconds move the date by whole days without nearing midnight.
  std::int64_t now = 1798113600;  // 24 Dec 2026, 12:00 UTC
};

// The unlocked list and the report count are separate because they can differ: completing level 4
// twice leaves one achievement unlocked but logs two reports.
struct Completion {
  const char* name;
  std::vector<int> levels;
  int level;
  bool signedIn;
  int completions;
  std::vector<int> unlocked;  // achievement positions afterwards
  int reports;                // "Achievement unlocked True" lines
};

class AchievementTable : public LevelCompleteAchievementsTest, public ::testing::WithParamInterface<Completion> {};

}  // namespace

TEST_P(AchievementTable, UnlocksTheAchievementOfTheLevelsFirstPositionWhileSignedIn) {
  const Completion& c = GetParam();
  load(c.level, c.levels);
  if (c.signedIn) signIn();
  for (int i = 0; i < c.completions; ++i) {
    if (i == 0) complete();
    else completeAgain();
    now += 86400;
  }
  // The check is logged for each completion even when signed out or when the level is not listed;
  // those conditions affect only the unlock.
  EXPECT_EQ(count("--------------- CheckUnlockAchievement 1111 lvlno=" + std::to_string(c.level)), c.completions);
  EXPECT_EQ(unlocked(), c.unlocked);
  EXPECT_EQ(count("Achievement unlocked True"), c.reports);
  EXPECT_EQ(count("Achievement unlocked False"), 0);
}

// In LevelListedTwice, level 3 stands at indexes 0 and 2 and only 0 unlocks. In
// PastTheLastAchievement, level 11 stands at index 10, one past the last position, 9. The names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Completions, AchievementTable,
    ::testing::Values(Completion{"ListedLevel", kLevels, 4, true, 1, {2}, 1},
                      Completion{"UnlistedLevel", kLevels, 3, true, 1, {}, 0},
                      Completion{"SignedOut", kLevels, 4, false, 1, {}, 0},
                      Completion{"UnlockedTwice", kLevels, 4, true, 2, {2}, 2},
                      Completion{"LevelListedTwice", {3, 5, 3, 7}, 3, true, 1, {0}, 1},
                      // Eleven entries: the last has no achievement and is skipped.
                      Completion{"PastTheLastAchievement", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 11, true, 1, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCompleteAchievementsTest, AnUnlockKeepsItsFirstDayAndTheScreenShowsEveryAchievementByTitle) {
  load(1);
  signIn();
  complete();
  // The second completion falls on 27 December, yet the card must still show the 24th.
  now += 3 * 86400;
  completeAgain();
  EXPECT_EQ(count("Achievement unlocked True"), 2) << "reported at every completion";
  tap("Test buttons/Achievements");
  ASSERT_TRUE(games().achievementsScreen().showing());
  const std::string panel = "Achievements screen/Panel/";
  EXPECT_EQ(textOf(panel + "Tally"), "1 of 10 unlocked");
  // Cards count from 1 and positions from 0, so Card 1 is achievement 0, the one level 1 unlocks.
  EXPECT_EQ(textOf(panel + "Card 1/Title"), "First Flight");
  EXPECT_EQ(textOf(panel + "Card 1/Status"), "Unlocked 24 Dec 2026");
  EXPECT_EQ(textOf(panel + "Card 2/Title"), "Up Up And Away");
  EXPECT_EQ(textOf(panel + "Card 2/Status"), "Locked");
  EXPECT_EQ(textOf(panel + "Card 8/Title"), "Sharp Shooter General");
  EXPECT_EQ(textOf(panel + "Card 10/Title"), "Wingsuit Commando");
}

TEST_F(LevelCompleteAchievementsTest, ALowerCoinTotalIsStillPostedAndTheLeaderboardKeepsTheBest) {
  load(2);
  signIn();
  complete();
  EXPECT_EQ(count("Score submitted to LB True"), 1);
  // Lowers the stored coins so that the second total, 50 + 300 = 350, is below the first one of
  // 1300.
  store->setInt("Totalcashavailable", 50);
  completeAgain();
  EXPECT_EQ(count("Score submitted to LB True"), 2) << "350 is posted too";
  EXPECT_EQ(games().records().bestScore(GPGSIds::leaderboard_best_score), 1300);
  tap("Test buttons/Leaderboard");
  ASSERT_TRUE(games().leaderboardScreen().showing());
  EXPECT_EQ(textOf("Leaderboard screen/Panel/Board"), "Best Score");
  EXPECT_EQ(textOf("Leaderboard screen/Panel/Best row/Score"), "1300");
}

TEST_F(LevelCompleteAchievementsTest, SignedOutTheScoreIsNotPostedAndNothingWaitsForLater) {
  load(2);
  complete();
  signIn();
  // Gives a post held back until sign-in time to appear.
  frames(10);
  // The text stops before the result, so a failed post would be found as well as a successful one.
  EXPECT_FALSE(log.contains("Score submitted to LB"));
  EXPECT_FALSE(games().records().bestScore(GPGSIds::leaderboard_best_score).has_value());
  EXPECT_TRUE(unlocked().empty());
}

TEST_F(LevelCompleteAchievementsTest, ASecondControllerRemovesItselfSoTheClientStartsOncePerRun) {
  load(4);
  game::PlayServicesController* first = game::PlayServicesController::instance.get();
  // The second list holds just level 4, at index 0. Had this controller taken over, achievement 0
  // would unlock; the first controller's list gives 2.
  spawn(playServicesRoot({4}));
  frames(2);
  EXPECT_EQ(game::PlayServicesController::instance.get(), first);
  EXPECT_EQ(count("---------- play services authenticated=False"), 1);
  EXPECT_EQ(count("----- a second PlayServicesController removes itself"), 1);
  signIn();
  complete();
  EXPECT_EQ(unlocked(), std::vector<int>{2}) << "the first controller's levels";
}
