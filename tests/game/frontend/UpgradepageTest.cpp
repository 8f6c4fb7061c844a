// The suit page: prices, buying, browsing, sharing, and starting a level in the shown suit.
#include <gtest/gtest.h>

#include "engine/core/BuildList.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Text.h"
#include "game/frontend/MenuFixture.h"
#include "game/level/UIcontrol.h"

using game::Menupage;
using testing_support::MenuFixture;

namespace {

// One character per suit, fifteen in all; the place is the suit's index and '1' means owned, so
// here only suit 0 is owned.
const std::string kFresh = "1" + std::string(14, '0');

class UpgradepageTest : public MenuFixture {
 protected:
  // Play and Buy take turns on the page: the tests expect Play for an owned suit and Buy for one
  // that is not.
  bool playShown() { return suits().Playbtn->activeSelf(); }
  bool buyShown() { return suits().Buybtn->activeSelf(); }
  std::string price() { return suits()._costtext->text; }
  // Moves forward only, one Nextclick at a time, each with its click sound. Keep k at 14 or below:
  // Next does nothing on the last suit, so a larger k would loop forever.
  void browseTo(int k) {
    while (suits()._count < k) suits().Nextclick();
  }
  // Suit k owns wing pieces 2k and 2k + 1, so suit 3 has pieces 6 and 7.
  bool wingShown(int piece) { return suits()._wingobjs[piece]->activeSelf(); }
};

}  // namespace

TEST_F(UpgradepageTest, AFreshStoreShowsPlayForTheFirstSuitAndARisingPriceForTheOthers) {
  openSuits();
  EXPECT_TRUE(playShown());
  EXPECT_FALSE(buyShown());
  // An owned suit has an empty price text rather than a zero.
  EXPECT_EQ(price(), "");
  EXPECT_FALSE(suits()._Costbar->activeSelf());
  EXPECT_EQ(suits()._Availablecosttext->text, "1000 +");
  ASSERT_EQ(suits().Suitcount(), 15);
  // Starts at 1 because suit 0 is owned and was checked above. Each pass browses one suit further,
  // so k stays equal to the suit shown.
  for (int k = 1; k < 15; ++k) {
    suits().Nextclick();
    EXPECT_TRUE(buyShown()) << k;
    EXPECT_EQ(price(), std::to_string(suits().Totalcosttexts[k])) << k;
    EXPECT_GT(suits().Totalcosttexts[k], suits().Totalcosttexts[k - 1]) << k;
    EXPECT_TRUE(wingShown(2 * k) && wingShown(2 * k + 1)) << k;
    // 2k - 2 is the first wing piece of the suit just left: at k = 3 that is piece 4, which has to
    // be hidden once pieces 6 and 7 show.
    EXPECT_FALSE(wingShown(2 * k - 2)) << k;
  }
}

TEST_F(UpgradepageTest, BuyingWithExactlyThePriceOwnsTheSuitAtOnce) {
  openSuits();
  suits().Nextclick();
  // Exactly the price, the edge of what is enough: a purchase that asked for more than the price
  // would be refused here.
  setCoins(suits().Price(1));
  suits().Puchasecharnow();
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(suitString(), "11" + std::string(13, '0'));
  // The page changes to its owned state within the purchase call; no frame is run in between.
  EXPECT_TRUE(playShown());
  EXPECT_EQ(price(), "");
  EXPECT_EQ(suits()._Availablecosttext->text, "0 +");
}

TEST_F(UpgradepageTest, TooFewCoinsChangeNothingButStillClick) {
  openSuits();
  suits().Nextclick();
  // One coin short, the other side of the edge: the log line below shows a price of 500 against
  // 499 stored.
  setCoins(suits().Price(1) - 1);
  seconds(0.5);  // the browse click is over
  suits().Puchasecharnow();
  EXPECT_EQ(coins(), suits().Price(1) - 1);
  EXPECT_EQ(suitString(), kFresh);
  // With the browse click finished, the one click still playing has to come from the refused
  // purchase.
  EXPECT_EQ(playing("click"), 1);
  EXPECT_TRUE(log.contains("Avalilable 500 stored499"));
}

TEST_F(UpgradepageTest, BuyingASuitAlreadyOwnedTakesNoCoins) {
  openSuits();
  // The page opens on suit 0, which is owned, so this asks to buy it a second time.
  suits().Puchasecharnow();
  EXPECT_EQ(coins(), 1000);
  EXPECT_EQ(suitString(), kFresh);
}

TEST_F(UpgradepageTest, CoinsAndSuitAreSavedTogetherOrNotAtAll) {
  openSuits();
  suits().Nextclick();
  // The fresh 1000 coins cover the 500 of suit 1, so the purchase can fail here only because the
  // store refuses to write. If coins and suit were written apart, one of them could change without
  // the other.
  store->setFailWrites(true);
  suits().Puchasecharnow();
  store->setFailWrites(false);
  EXPECT_EQ(coins(), 1000);
  EXPECT_EQ(suitString(), kFresh);
}

TEST_F(UpgradepageTest, PreviousAtTheFirstAndNextAtTheLastDoNothing) {
  openSuits();
  // Lets any earlier click sound end, so that a count of 0 shows Previous was silent at the first
  // suit.
  seconds(0.5);
  suits().Prevclick();
  EXPECT_EQ(suits()._count, 0);
  EXPECT_EQ(playing("click"), 0);
  browseTo(14);
  // Browsing to suit 14 played clicks of its own; they have to be over before the silent Next is
  // checked.
  seconds(0.5);
  suits().Nextclick();
  EXPECT_EQ(suits()._count, 14);
  EXPECT_EQ(playing("click"), 0);
}

TEST_F(UpgradepageTest, ASuitNotOwnedOffersBuyAndShareAndTryingItForFreeDoesNothing) {
  openSuits();
  const char* kShare = "Canvas/Suit page/Panel/Share button";
  const char* kTryFree = "Canvas/Suit page/Panel/Try free button";
  EXPECT_TRUE(shown(kShare));
  EXPECT_FALSE(shown(kTryFree));
  tap("Canvas/Suit page/Next button");
  EXPECT_FALSE(playShown());
  EXPECT_TRUE(buyShown());
  EXPECT_TRUE(shown(kShare));
  EXPECT_FALSE(shown(kTryFree));
  // Where Try free would be, taps reach nothing; Return (play) does nothing either.
  for (int i = 0; i < 14; ++i) tap(kTryFree);
  press(eng::Key::Return);
  // Longer than the three seconds a share takes, so an unlock wrongly started by those taps would
  // have shown up by now.
  seconds(3.5);
  EXPECT_EQ(suitString(), kFresh);
  EXPECT_EQ(suits().Levelload(), nullptr);
  // Playing sets this to the suit's index plus one, which would be 2 for the suit shown; the
  // unchanged 4 means no play went through.
  EXPECT_EQ(game::UIcontrol::Playernumber, 4);
  tap("Canvas/Suit page/Previous button");
  EXPECT_TRUE(playShown());
  EXPECT_FALSE(buyShown());
}

TEST_F(UpgradepageTest, SharingUnlocksTheSuitShownWhenTheThreeSecondsEnd) {
  const char* kShare = "Canvas/Suit page/Panel/Share button";
  openSuits();
  tap("Canvas/Suit page/Next button");
  // Starts the first wait with suit 1 shown.
  tap(kShare);
  seconds(1);
  tap("Canvas/Suit page/Next button");
  tap(kShare);  // restarts the wait
  // Now 3.5 s after the first share but 2.5 s after the second. A first wait still running would
  // have unlocked a suit by now.
  seconds(2.5);
  EXPECT_EQ(suitString(), kFresh);
  tap("Canvas/Suit page/Next button");
  // 3.1 s after the second share the wait is over. Suit 3 is shown by then, so index 3 is
  // unlocked, not suit 1 or 2, where the shares were tapped.
  seconds(0.6);
  EXPECT_EQ(suitString(), "1001" + std::string(11, '0'));
  EXPECT_EQ(coins(), 1000);
  EXPECT_TRUE(playShown());
}

TEST_F(UpgradepageTest, ReturningToTheLevelPageResetsToTheLastOwnedSuit) {
  // Suits 0 and 2 are owned, with a gap at 1, so the suit to go back to differs from the first
  // one.
  setSuits("1010" + std::string(11, '0'));
  openSuits();
  browseTo(2);
  // Stops on suit 3, which is not owned, so leaving the page has something to reset.
  browseTo(3);
  suits().showlevlselectionpage();
  // Checked before any time passes: the suit changes in the call itself, while the change of page
  // below needs its 0.7 s.
  EXPECT_EQ(suits()._count, 2);
  EXPECT_TRUE(wingShown(4));
  EXPECT_FALSE(wingShown(6));
  seconds(0.7);
  EXPECT_TRUE(shown("Canvas/Level page"));
  EXPECT_FALSE(shown("Canvas/Suit page"));
}

TEST_F(UpgradepageTest, PlayingLevelTwelveInTheThirdSuitAsksForLevel12WithPlayernumberThree) {
  store->setInt("Totallevelsunlocked", 12);
  setSuits("111" + std::string(12, '0'));
  openSuits(12);
  // The scene has to be in the build list before the load is asked for; the next test shows that
  // an unlisted one starts no load.
  world().setBuildList(eng::BuildList({"Start", "Menu", "Level12_1"}));
  browseTo(2);
  suits().Gogolevelnow(0);
  ASSERT_NE(suits().Levelload(), nullptr);
  EXPECT_EQ(suits().Levelload()->name, "Level12_1");
  // Playernumber counts from one while the page counts from zero: index 2 gives 3.
  EXPECT_EQ(game::UIcontrol::Playernumber, 3);
  EXPECT_TRUE(suits()._Loadingset->activeSelf());
}

TEST_F(UpgradepageTest, ALevelSceneMissingFromTheBuildLeavesTheMenuUsable) {
  openSuits();
  // Without the level's scene in the list no load starts: an error is logged and the loading
  // screen stays off.
  world().setBuildList(eng::BuildList({"Start", "Menu"}));
  suits().Gogolevelnow(0);
  EXPECT_EQ(suits().Levelload(), nullptr);
  EXPECT_FALSE(suits()._Loadingset->activeSelf());
  EXPECT_FALSE(log.errors().empty());
  // Listed but without a file: the loading screen goes away again once the load fails.
  Menupage::Levelselected = 99;
  world().setBuildList(eng::BuildList({"Start", "Menu", "Level99_1"}));
  suits().Gogolevelnow(0);
  // Being listed is enough for the load to start, so the loading screen is up until a later frame
  // finds that there is no file.
  ASSERT_NE(suits().Levelload(), nullptr);
  EXPECT_TRUE(suits()._Loadingset->activeSelf());
  frames(2);
  EXPECT_EQ(world().activeSceneName(), "Menu");
  EXPECT_FALSE(suits()._Loadingset->activeSelf());
  // Browsing again shows that the failed load did not leave the page locked.
  suits().Nextclick();
  EXPECT_EQ(suits()._count, 1);
}

TEST_F(UpgradepageTest, AShortOrForeignSuitStringCountsThoseSuitsAsNotOwned) {
  // Three characters for fifteen suits. Only '1' counts as owned, so 'x' and '2' read as 0, and so
  // does index 9, which lies past the end.
  setSuits("0x2");
  openSuits();
  EXPECT_EQ(suits().Getindexvalue(0), 1);  // the starting suit is always owned
  EXPECT_EQ(suits().Getindexvalue(1), 0);
  EXPECT_EQ(suits().Getindexvalue(2), 0);
  EXPECT_EQ(suits().Getindexvalue(9), 0);
  EXPECT_TRUE(playShown());
  browseTo(5);
  EXPECT_TRUE(buyShown());
  setCoins(suits().Price(5));
  suits().Puchasecharnow();
  // The purchase keeps the characters already there and fills up with zeros: "0x2", then "00" for
  // suits 3 and 4, '1' for suit 5 and nine zeros make fifteen.
  EXPECT_EQ(suitString(), "0x2001" + std::string(9, '0'));
  // The last valid index: it has to set the final character and not lengthen the string.
  suits().Unlockcharnow(14);
  EXPECT_EQ(suitString().size(), 15u);
  EXPECT_EQ(suitString()[14], '1');
}

TEST_F(UpgradepageTest, TheShownSuitDressesTheSharedSuitMaterials) {
  openSuits();
  // The materials are looked up by name in the render scene and not on the page, so what the page
  // sets on them reaches whatever else uses them.
  auto& materials = world().system<eng::RenderScene>()->materials();
  browseTo(3);
  // Texture files are numbered from one, so the suit at index 3 uses the files ending in _4.
  EXPECT_EQ(materials.get("suit_body")->texture(), "textures/suits/body1_4.png");
  EXPECT_EQ(materials.get("suit_helmet")->texture(), "textures/suits/helmet_4.png");
  EXPECT_EQ(materials.get("suit_trim")->texture(), "textures/suits/bag_4.png");
  EXPECT_EQ(materials.get("suit_wing")->texture(), "textures/suits/body2_4.png");
}
