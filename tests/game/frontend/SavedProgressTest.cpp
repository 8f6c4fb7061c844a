// Saved progress: the first run, the coin account, and how the game copes with a store that
// holds the wrong kinds, cannot be read for a moment, or cannot be opened at all.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/frontend/MenuFixture.h"
#include "game/frontend/Menupage.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/WelcomeGiftPage.h"
#include "tests/engine/store/StoreTestSupport.h"

using game::Menupage;

namespace {

const std::string kFreshSuits = "1" + std::string(14, '0');
const std::string kOwnedSuits = "111" + std::string(12, '0');

class SavedProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = std::make_shared<eng::MemoryStore>();
    eng::Store::install(store);
  }
  void TearDown() override { eng::Store::install(nullptr); }
  std::shared_ptr<eng::MemoryStore> store;
};

}  // namespace

TEST_F(SavedProgressTest, FirstRunGivesTheStartingProgressAndASecondRunChangesNothing) {
  Menupage::Initializedatanow();
  EXPECT_EQ(store->getInt("Totallevelsunlocked"), 1);
  EXPECT_EQ(store->getInt("Totalcashavailable"), 1000);
  EXPECT_EQ(store->getString("Totalupgradeunlocked"), "1" + std::string(14, '0'));
  EXPECT_EQ(store->getString("Upgradesextended00"), "true");
  store->setInt("Totalcashavailable", 40);
  Menupage::Initializedatanow();
  EXPECT_EQ(store->getInt("Totalcashavailable"), 40);
  EXPECT_EQ(store->getString("Totalupgradeunlocked").size(), 15u);
}

TEST_F(SavedProgressTest, AnOldFiveSuitStoreKeepsItsSuitsAndGainsTen) {
  store->setString("Totalupgradeunlocked", "10110");
  store->setInt("Totallevelsunlocked", 7);
  Menupage::Initializedatanow();
  EXPECT_EQ(store->getString("Totalupgradeunlocked"), "10110" + std::string(10, '0'));
  EXPECT_EQ(store->getInt("Totallevelsunlocked"), 7);
}

TEST_F(SavedProgressTest, ExtendingTheSuitsIsOneTransaction) {
  // A failed write must not leave the flag set with the short string (it would never grow).
  store->setString("Totalupgradeunlocked", "10000");
  store->setFailWrites(true);
  Menupage::Initializedatanow();
  store->setFailWrites(false);
  EXPECT_FALSE(store->hasKey("Upgradesextended00"));
  Menupage::Initializedatanow();
  EXPECT_EQ(store->getString("Totalupgradeunlocked"), "1" + std::string(14, '0'));
}

TEST_F(SavedProgressTest, AddcashAddsToTheStoredCoins) {
  Menupage::Initializedatanow();
  Menupage::Addcash(250);
  EXPECT_EQ(store->getInt("Totalcashavailable"), 1250);
}

TEST(SavedProgressRules, SumsStayWithinTheIntRange) {
  struct Case {
    int a, b, sum;
  };
  const Case cases[] = {{1000, 250, 1250},         {INT_MAX - 100, 300, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX},
                        {INT_MIN + 5, -10, INT_MIN}, {INT_MAX, -1, INT_MAX - 1}};
  for (const auto& c : cases) EXPECT_EQ(Menupage::Saturatedsum(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

namespace {

// The start scene and the menu, reached as a player reaches them.
class SavedProgressInGame : public testing_support::MenuFixture {
 protected:
  // A store that has seen some play: level 9 open, 5000 coins, the first three suits.
  void played() {
    store = std::make_shared<eng::MemoryStore>();
    eng::Store::install(store);
    store->setMany({{"Totallevelsunlocked", 9},
                    {"Totalcashavailable", 5000},
                    {"Totalupgradeunlocked", kOwnedSuits},
                    {"Upgradesextended00", std::string("true")},
                    {"IsGotWelcomeGift", std::string("true")},
                    {"SessionCount", 7}});
  }
  // From the start scene until the menu scene has loaded (the promotion services open it),
  // claiming the first launch's gift on the way.
  void untilMenu() {
    const std::string claim = "Pop-up canvas/Welcome gift pop-up/PopUp/ClaimBtn";
    for (int i = 0; i < 12 * 60 && world().activeSceneName() != "Menu"; ++i) {
      frames(1);
      auto* gift = game::WelcomeGiftPage::instance.get();
      if (gift && gift->showing() && object(claim).transform().localScale().x == 1) tap(claim);
    }
    ASSERT_EQ(world().activeSceneName(), "Menu");
    frames(1);  // its objects start
  }
  void expectPlayedProgress() {
    EXPECT_EQ(store->getInt("Totallevelsunlocked"), 9);
    EXPECT_EQ(store->getInt("Totalcashavailable"), 5000);
    EXPECT_EQ(store->getString("Totalupgradeunlocked"), kOwnedSuits);
  }
  // From the main menu through the level page to the suit page for level 1, by taps.
  void tapToSuitsForLevelOne() {
    tap("Canvas/Menu page/Lower half/Play button");
    seconds(0.7);
    tap("Canvas/Level page/Viewport/Levels/Level 1");
    seconds(0.7);
  }
};

}  // namespace

TEST_F(SavedProgressInGame, ValuesOfTheWrongKindGetTheirFirstValuesAtStartAndTheOldOnesAreLogged) {
  store = std::make_shared<eng::MemoryStore>();
  eng::Store::install(store);
  store->setMany({{"Totallevelsunlocked", std::string("abc")},
                  {"Totalcashavailable", std::string("lots")},
                  {"Totalupgradeunlocked", 11}});
  load("Start");
  EXPECT_EQ(store->getInt("Totallevelsunlocked"), 1);
  EXPECT_EQ(store->getInt("Totalcashavailable"), 1000);
  EXPECT_EQ(store->getString("Totalupgradeunlocked"), kFreshSuits);
  EXPECT_TRUE(log.contains("\"Totallevelsunlocked\" holds \"abc\""));
  EXPECT_TRUE(log.contains("\"Totalcashavailable\" holds \"lots\""));
  EXPECT_TRUE(log.contains("\"Totalupgradeunlocked\" holds 11"));
  untilMenu();
  seconds(2.5);  // the main menu slides in
  tapToSuitsForLevelOne();
  EXPECT_TRUE(shown("Canvas/Suit page"));
}

TEST_F(SavedProgressInGame, ATextOrAFractionHoldingAWholeNumberIsThatNumber) {
  // The progress a file edited by other hands may hold: whole numbers read as such, a real
  // fraction of a coin is not a number of coins.
  storetest::TempFolder folder;
  const std::string path = folder.file("settings.db");
  { eng::SqliteStore created(path); }
  {
    storetest::RawDb raw(path);
    ASSERT_EQ(raw.exec("INSERT INTO settings VALUES ('Totallevelsunlocked', 3.0), ('Totalcashavailable', 1500.75), "
                       "('Totalupgradeunlocked', '11000'), ('Upgradesextended00', 'true')"),
              SQLITE_OK);
  }
  eng::Store::install(std::make_shared<eng::SqliteStore>(path));
  load("Start");
  auto& saved = eng::Store::current();
  EXPECT_EQ(saved.getInt("Totallevelsunlocked"), 3);
  EXPECT_EQ(saved.getInt("Totalcashavailable"), 1000);
  EXPECT_TRUE(log.contains("\"Totalcashavailable\" holds 1500.75"));
  EXPECT_EQ(saved.getString("Totalupgradeunlocked"), "11000");
  untilMenu();
  EXPECT_EQ(Menupage::Levelselected, 3);
  eng::Store::install(nullptr);
}

TEST_F(SavedProgressInGame, LevelOneIsOpenWhateverTheStoreSays) {
  for (int stored : {0, -4}) {
    SCOPED_TRACE(stored);
    store->setInt("Totallevelsunlocked", stored);
    openMenu();
    tapToSuitsForLevelOne();
    EXPECT_TRUE(shown("Canvas/Suit page"));
    EXPECT_EQ(Menupage::Levelselected, 1);
  }
}

TEST_F(SavedProgressInGame, ReadsThatFailWriteNoFirstValuesOverProgress) {
  played();
  store->setFailReads(true);
  load("Start");
  untilMenu();  // the menu page initialises again
  store->setFailReads(false);
  expectPlayedProgress();
  EXPECT_TRUE(log.contains("\"Totallevelsunlocked\" cannot be read now"));
  EXPECT_TRUE(log.contains("\"Upgradesextended00\" cannot be read now"));
  // Nor is the start counted as a first launch: no second welcome gift, the count kept.
  EXPECT_FALSE(log.contains("Give welcome gift"));
  EXPECT_EQ(store->getInt("SessionCount"), 7);
}

TEST_F(SavedProgressInGame, ASuitIsNotBoughtFromASuitListThatCannotBeRead) {
  played();
  openMenu();
  tapToSuitsForLevelOne();
  ASSERT_TRUE(shown("Canvas/Suit page"));
  tap("Canvas/Suit page/Next button");
  tap("Canvas/Suit page/Next button");
  tap("Canvas/Suit page/Next button");  // suit 4, not owned
  store->failReadsWhere([](std::string_view key) { return key == "Totalupgradeunlocked"; });
  tap("Canvas/Suit page/Panel/Buy button");
  store->failReadsWhere(nullptr);
  expectPlayedProgress();
  EXPECT_TRUE(log.contains("buying a suit skipped"));
  tap("Canvas/Suit page/Panel/Buy button");  // readable again: bought
  EXPECT_EQ(store->getString("Totalupgradeunlocked"), "1111" + std::string(11, '0'));
}

TEST_F(SavedProgressInGame, AFileThatCannotBeOpenedLeavesAPlayableMenuWithANote) {
  storetest::TempFolder folder;
  storetest::writeBytes(folder.file("plain-file"), "x");
  const std::string note = "Canvas/Menu page/Upper half/Store note";
  eng::Store::install(std::make_shared<eng::MemoryStore>());
  load("Menu");
  EXPECT_FALSE(shown(note));

  ASSERT_FALSE(eng::Store::installFile(folder.file("plain-file/settings.db")));
  EXPECT_FALSE(log.errors().empty());
  load("Start");
  untilMenu();
  seconds(2.5);
  EXPECT_TRUE(shown(note));
  EXPECT_NE(object(note + "/Text").getComponent<eng::Text>()->text.find("CANNOT BE SAVED"), std::string::npos);
  tapToSuitsForLevelOne();
  EXPECT_TRUE(shown("Canvas/Suit page"));
  // The gift is paid for the run even though nothing can be kept.
  EXPECT_EQ(eng::Store::current().getInt("Totalcashavailable"), 1000 + game::AdManager::instance->WelcomeGiftReward);
}

namespace {

// The level's end, reached through the finish sensor.
class SavedProgressAtLevelEnd : public testing_support::LevelFixture {
 protected:
  void finish() {
    untilControls();
    game::UIcontrol::Collectedcirclecount = game::UIcontrol::Targetcirclecount;
    game::UIcontrol::Collectedstuntcount = game::UIcontrol::Targetstutncount;
    sensor().onTriggerEnter(colliderOf("Finish"));
    seconds(2.1);
    ASSERT_TRUE(shown(ui().Levelcompleteset));
  }
};

}  // namespace

TEST_F(SavedProgressAtLevelEnd, ACompletionWhileTheStoreCannotBeReadPaysNothingOverProgress) {
  store->setMany({{"Totallevelsunlocked", 9}, {"Totalcashavailable", 5000}});
  ASSERT_TRUE(loadLevel(3));
  untilControls();
  store->setFailReads(true);
  finish();
  store->setFailReads(false);
  EXPECT_EQ(store->getInt("Totallevelsunlocked"), 9);
  EXPECT_EQ(store->getInt("Totalcashavailable"), 5000);
  EXPECT_TRUE(log.contains("opening the next level skipped"));
  EXPECT_TRUE(log.contains("adding coins skipped"));
}

TEST_F(SavedProgressAtLevelEnd, CoinsNearTheLargestWholeNumberStopThere) {
  for (int coins : {INT_MAX - 100, INT_MAX}) {
    SCOPED_TRACE(coins);
    store->setInt("Totalcashavailable", coins);
    ASSERT_TRUE(loadLevel(1));
    ASSERT_GT(game::UIcontrol::_Scoretoassign, 100);
    finish();
    EXPECT_EQ(store->getInt("Totalcashavailable"), INT_MAX);
  }
}
