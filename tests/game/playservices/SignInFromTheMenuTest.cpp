// Sign-in as a player meets it from the menu: the first launch offers the sign-in screen after
// the welcome gift and the menu, once per run; one success makes every later automatic attempt
// silent, also one that fails; the LEADERBOARD and ACHIEVEMENTS buttons offer the screen while
// nobody is signed in, and show their screen only at the next press after a sign-in.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/playservices/PlayServicesFixture.h"

using testing_support::PlayServicesFixture;

namespace {

class SignInFromTheMenuTest : public PlayServicesFixture {};

}  // namespace

TEST_F(SignInFromTheMenuTest, TheFirstLaunchOffersSignInOnceAfterTheGiftAndTheMenuAndASuccessMakesTheNextSilent) {
  startRun();
  ASSERT_TRUE(signInShown());
  EXPECT_LT(lineOf("------Give welcome gift"), lineOf("------OpenMenuScene"));
  EXPECT_LT(lineOf("----------- welcomegift open"), lineOf("-------- CallToOpenMenuScene"));
  EXPECT_LT(lineOf("-------- CallToOpenMenuScene"), lineOf("----------------CheckAutoSignIn 222222222"));
  EXPECT_LT(lineOf("----------------CheckAutoSignIn 111111"), lineOf("games: the sign-in screen shows"));
  EXPECT_TRUE(world().system<eng::InputSystem>()->pageKeysHeld());
  tap(kNotNowButton);
  frames(1);
  EXPECT_TRUE(log.contains("(Lollygagger) Sign-in failed..."));
  EXPECT_EQ(store->getString("IsGoogleAuthenticate", "absent"), "absent");

  // Back from a level: the menu asks again, and nothing more is offered in this run.
  world().loadScene("Menu");
  seconds(2.5);
  EXPECT_EQ(count("----- RunActions pageType=Menu"), 2);
  EXPECT_EQ(count("----------------CheckAutoSignIn 111111"), 1);
  EXPECT_FALSE(signInShown());

  // Never signed in: the next launch offers the screen again.
  startRun();
  ASSERT_TRUE(signInShown());
  EXPECT_EQ(count("games: the sign-in screen shows"), 1);
  tap(kSignInButton);
  frames(1);
  EXPECT_TRUE(log.contains(" Signed in!"));
  EXPECT_EQ(store->getString("IsGoogleAuthenticate"), "true");
  EXPECT_TRUE(games().isSignedIn());

  startRun();
  EXPECT_FALSE(log.contains("games: the sign-in screen shows"));
  EXPECT_EQ(count("----------------CheckAutoSignIn 333333"), 1);
  EXPECT_EQ(count("------------ Google Authenticating in background"), 1);
  EXPECT_TRUE(log.contains(" Signed in!"));
  EXPECT_TRUE(games().isSignedIn()) << "the service knew the player";
}

TEST_F(SignInFromTheMenuTest, AfterOneSuccessEveryAutomaticAttemptIsSilentAlsoWhenItFails) {
  store->setString("IsGotWelcomeGift", "true");
  store->setString("IsGoogleAuthenticate", "true");  // a success on a service that no longer knows the player
  for (int run = 0; run < 2; ++run) {
    startRun();
    EXPECT_EQ(count("----------------CheckAutoSignIn 333333"), 1) << "run " << run;
    EXPECT_FALSE(log.contains("games: the sign-in screen shows")) << "run " << run;
    EXPECT_TRUE(log.contains("(Lollygagger) Sign-in failed...")) << "run " << run;
    EXPECT_EQ(store->getString("IsGoogleAuthenticate"), "true") << "nothing sets it back";
    EXPECT_FALSE(games().isSignedIn());
  }
  // The buttons still offer the screen to a player who is signed out.
  tap(kLeaderboardButton);
  EXPECT_TRUE(signInShown());
}

struct MenuButton {
  const char* name;
  const char* path;
  const char* called;
  const char* refused;
  const char* shownLine;  // the games service's line when its screen comes up
};

class MenuScreenButtons : public PlayServicesFixture, public ::testing::WithParamInterface<MenuButton> {
 protected:
  bool screenShown() {
    return std::string(GetParam().name) == "Leaderboard" ? games().leaderboardScreen().showing()
                                                         : games().achievementsScreen().showing();
  }
};

TEST_P(MenuScreenButtons, OfferSignInWhileSignedOutAndShowTheirScreenOnlyAtTheNextPress) {
  const MenuButton& b = GetParam();
  startRun();
  tap(kNotNowButton);  // the automatic offer of the first launch
  frames(1);

  tap(b.path);
  EXPECT_TRUE(log.contains(b.called));
  EXPECT_TRUE(log.contains(b.refused));
  ASSERT_TRUE(signInShown());
  tap(kNotNowButton);
  seconds(1);
  EXPECT_FALSE(screenShown());
  EXPECT_FALSE(games().isSignedIn());

  tap(b.path);
  ASSERT_TRUE(signInShown()) << "offered whenever nobody is signed in";
  tap(kSignInButton);
  seconds(1);
  EXPECT_TRUE(games().isSignedIn());
  EXPECT_EQ(store->getString("IsGoogleAuthenticate"), "true");
  EXPECT_FALSE(screenShown()) << "the sign-in does not open the screen";
  EXPECT_FALSE(log.contains(b.shownLine));

  tap(b.path);
  EXPECT_TRUE(screenShown());
  EXPECT_TRUE(log.contains(b.shownLine));
  EXPECT_FALSE(signInShown());
  EXPECT_TRUE(world().system<eng::InputSystem>()->pageKeysHeld()) << "the menu's keys wait";
  tap(std::string(b.name) + " screen/Panel/Close button");
  EXPECT_FALSE(screenShown());
  EXPECT_FALSE(world().system<eng::InputSystem>()->pageKeysHeld());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuScreenButtons,
    ::testing::Values(MenuButton{"Leaderboard", PlayServicesFixture::kLeaderboardButton, "ShowLeaderBoards called",
                                 "Cannot show leaderboard: not authenticated", "games: the leaderboard screen shows"},
                      MenuButton{"Achievements", PlayServicesFixture::kAchievementsButton, "ShowAchievements called",
                                 "Cannot show Achievements, not logged in", "games: the achievements screen shows"}),
    [](const auto& info) { return std::string(info.param.name); });
