#include <gtest/gtest.h>

#include <memory>

#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/frontend/Menupage.h"

using game::Menupage;

namespace {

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
