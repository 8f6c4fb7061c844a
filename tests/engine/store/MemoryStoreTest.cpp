#include "engine/store/MemoryStore.h"

#include "tests/engine/store/StoreTestSupport.h"

namespace {

TEST(MemoryStore, FailingWritesAreRefusedAndLoggedWhileValuesStayReadable) {
  storetest::LogCapture log;
  eng::MemoryStore s;
  ASSERT_TRUE(s.setInt("cash", 10));
  s.setFailWrites(true);

  EXPECT_FALSE(s.setInt("cash", 20));
  EXPECT_FALSE(s.setString("name", "ace"));
  EXPECT_FALSE(s.setMany({{"cash", 30}, {"other", 1}}));
  EXPECT_EQ(s.getInt("cash"), 10);
  EXPECT_FALSE(s.hasKey("name"));
  EXPECT_FALSE(s.hasKey("other"));
  EXPECT_TRUE(log.hasErrorWith("cash"));

  s.setFailWrites(false);
  EXPECT_TRUE(s.setInt("cash", 20));
  EXPECT_EQ(s.getInt("cash"), 20);
}

TEST(MemoryStore, ClearedPickerLetsWritesThrough) {
  eng::MemoryStore s;
  s.failWritesWhere([](const eng::StoreWrite& w) { return std::holds_alternative<std::string>(w.value); });
  EXPECT_TRUE(s.setInt("a", 1));
  EXPECT_FALSE(s.setString("b", "x"));
  s.failWritesWhere(nullptr);
  EXPECT_TRUE(s.setString("b", "x"));
  EXPECT_EQ(s.getString("b"), "x");
}

}  // namespace
