#include "engine/store/Store.h"

#include <gtest/gtest.h>

#include "engine/store/MemoryStore.h"

namespace {

class StoreLocator : public testing::Test {
 protected:
  void TearDown() override { eng::Store::install(nullptr); }
};

TEST_F(StoreLocator, WithNothingInstalledHandsOutAWorkingStore) {
  eng::Store::install(nullptr);
  EXPECT_TRUE(eng::Store::current().setInt("locator.default", 3));
  EXPECT_EQ(eng::Store::current().getInt("locator.default"), 3);
}

TEST_F(StoreLocator, InstalledStoreIsCurrentUntilRemoved) {
  auto installed = std::make_shared<eng::MemoryStore>();
  eng::Store::install(installed);
  EXPECT_EQ(&eng::Store::current(), installed.get());
  ASSERT_TRUE(eng::Store::current().setInt("locator.cash", 5));
  EXPECT_EQ(installed->getInt("locator.cash"), 5);

  eng::Store::install(nullptr);
  EXPECT_NE(&eng::Store::current(), installed.get());
  EXPECT_FALSE(eng::Store::current().hasKey("locator.cash"));
}

TEST_F(StoreLocator, HolderKeepsAReplacedStoreAlive) {
  eng::Store::install(std::make_shared<eng::MemoryStore>());
  std::shared_ptr<eng::SettingsStore> held = eng::Store::shared();
  eng::Store::install(std::make_shared<eng::MemoryStore>());
  EXPECT_TRUE(held->setInt("locator.held", 1));
  EXPECT_EQ(held->getInt("locator.held"), 1);
  EXPECT_FALSE(eng::Store::current().hasKey("locator.held"));
}

}  // namespace
