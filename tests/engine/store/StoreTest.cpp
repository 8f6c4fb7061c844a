/*
 * Checks the one settings store the whole program reaches through static calls: which store
 * current() hands out, who keeps it alive, and what installFile() does with a path it can or
 * cannot open. That store outlives a single test, so the fixture clears it after each one. The
 * file cases use a second SQLite connection to lock the database, then release it and read again.
 */
#include "engine/store/Store.h"

#include <gtest/gtest.h>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestSupport.h"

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
  // The local pointer still owns the old store, so its address cannot have been reused and the
  // comparison means something.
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

TEST_F(StoreLocator, AFileThatCannotBeOpenedLeavesAWorkingStoreInMemoryAndSaysSo) {
  storetest::TempFolder folder;
  // A regular file stands where the path below needs a folder, so the open must fail.
  storetest::writeBytes(folder.file("plain-file"), "x");
  const std::string path = folder.file("plain-file/settings.db");
  storetest::LogCapture log;
  EXPECT_FALSE(eng::Store::installFile(path));
  EXPECT_TRUE(eng::Store::standingIn());
  EXPECT_TRUE(log.hasErrorWith("cannot open " + path));
  ASSERT_TRUE(eng::Store::current().setInt("locator.cash", 5));
  EXPECT_EQ(eng::Store::current().getInt("locator.cash"), 5);
  EXPECT_EQ(storetest::readBytes(folder.file("plain-file")), "x");

  eng::Store::install(std::make_shared<eng::MemoryStore>());
  EXPECT_FALSE(eng::Store::standingIn());
}

TEST_F(StoreLocator, AFileThatOpensOrIsOnlyBusyIsInstalled) {
  storetest::TempFolder folder;
  const std::string path = folder.file("settings.db");
  ASSERT_TRUE(eng::Store::installFile(path));
  EXPECT_FALSE(eng::Store::standingIn());
  ASSERT_TRUE(eng::Store::current().setInt("cash", 100));
  // Lets go of the first file store, since SQLite can refuse a journal mode change while another
  // connection is open.
  eng::Store::install(nullptr);

  // Held by another process for a moment: the file store stays, and reads come back later.
  storetest::RawDb other(path);
  // With a rollback journal an exclusive transaction shuts out readers too; under WAL they would
  // still get in and the failed read below would not happen.
  ASSERT_EQ(other.exec("PRAGMA journal_mode=DELETE"), SQLITE_OK);
  ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
  storetest::LogCapture log;
  EXPECT_TRUE(eng::Store::installFile(path));
  EXPECT_FALSE(eng::Store::standingIn());
  EXPECT_TRUE(eng::Store::current().readInt("cash").failed());
  ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
  EXPECT_EQ(eng::Store::current().getInt("cash"), 100);
}

}  // namespace
