/*
 * Turns the fault switches of an in-memory store on and off around ordinary calls, and runs
 * describeStored and wholeNumberIn over tables of cases. Two switches fail every write or every
 * read, while two pickers choose which ones fail. The store tests check the refusal first and
 * then, with the switch off or the picker cleared, that calls succeed again. Where error lines
 * matter, the log capture is made before the store, and what it gathers is checked with the
 * values.
 */
#include "engine/store/MemoryStore.h"

#include <limits>

#include "tests/engine/store/StoreTestSupport.h"

namespace {

TEST(MemoryStore, FailingWritesAreRefusedAndLoggedWhileValuesStayReadable) {
  storetest::LogCapture log;
  eng::MemoryStore s;
  ASSERT_TRUE(s.setInt("cash", 10));
  s.setFailWrites(true);

  EXPECT_FALSE(s.setInt("cash", 20));
  EXPECT_FALSE(s.setString("name", "ace"));
  // A refused batch goes as a whole: cash stays 10 and other never appears.
  EXPECT_FALSE(s.setMany({{"cash", 30}, {"other", 1}}));
  EXPECT_EQ(s.getInt("cash"), 10);
  EXPECT_FALSE(s.hasKey("name"));
  EXPECT_FALSE(s.hasKey("other"));
  EXPECT_TRUE(log.hasErrorWith("cash"));

  s.setFailWrites(false);
  EXPECT_TRUE(s.setInt("cash", 20));
  EXPECT_EQ(s.getInt("cash"), 20);
}

TEST(MemoryStore, FailingReadsSayFailedAndTheValuesComeBack) {
  storetest::LogCapture log;
  eng::MemoryStore s;
  ASSERT_TRUE(s.setMany({{"cash", 10}, {"suits", std::string("110")}}));
  s.setFailReads(true);

  EXPECT_EQ(s.readInt("cash", 5).state, eng::ReadState::Failed);
  EXPECT_EQ(s.readInt("cash", 5).value, 5);
  EXPECT_FALSE(s.readInt("cash").known());
  EXPECT_TRUE(s.readString("suits").failed());
  // Even a key that was never stored says Failed here, not Absent: while reads fail, the store
  // cannot tell whether it is there.
  EXPECT_TRUE(s.readString("never written").failed());
  EXPECT_FALSE(s.hasKey("cash"));
  EXPECT_EQ(s.getInt("cash", -1), -1);
  EXPECT_EQ(log.errorCount(), 1u);  // once while it lasts, not once a frame
  EXPECT_TRUE(s.setInt("cash", 20));  // writes still work

  s.setFailReads(false);
  EXPECT_EQ(s.getInt("cash"), 20);
  EXPECT_EQ(s.getString("suits"), "110");
  // The picker gets the key and returns true for a read that should fail, so suits fails while
  // cash is still found.
  s.failReadsWhere([](std::string_view key) { return key == "suits"; });
  EXPECT_TRUE(s.readString("suits").failed());
  EXPECT_TRUE(s.readInt("cash").found());
  s.failReadsWhere(nullptr);
  EXPECT_TRUE(s.readString("suits").found());
}

TEST(StoredValueText, NumbersAsTheyAreTextsQuotedAndBytesInHex) {
  struct Case {
    eng::StoredValue value;
    std::string shown;
  };
  // INT_MIN is spelled -2147483647 - 1 because 2147483648 does not fit an int before the minus is
  // applied. The two bytes need their explicit length, since the literal begins with a NUL. Of 300
  // letters the first 256 are shown, followed by the full length.
  const Case cases[] = {
      {7, "7"},
      {-2147483647 - 1, "-2147483648"},
      {1500.75, "1500.75"},
      {0.1, "0.1"},
      {std::string("ace"), "\"ace\""},
      {std::string("a\"b\\c\n"), "\"a\\\"b\\\\c\\x0a\""},
      {std::string(), "\"\""},
      {eng::StoredBytes{std::string("\x00\xff", 2)}, "x'00ff'"},
      {std::string(300, 'k'), "\"" + std::string(256, 'k') + "\"... (300 bytes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::describeStored(c.value), c.shown);
}

TEST(StoredValueText, WholeNumbersAreFoundInIntsFractionsAndTexts) {
  struct Case {
    eng::StoredValue value;
    std::optional<int> whole;
  };
  // A number must be whole and fit an int: 2147483647.0 passes, 2147483648.0 does not. Texts
  // follow the same rule, so "1e3" gives 1000, but the entire text must be the number: a space on
  // either side, a leading plus or a hex prefix gives nothing. Stored bytes give nothing even when
  // they spell a digit.
  const Case cases[] = {
      {3, 3},
      {3.0, 3},
      {-0.0, 0},
      {2147483647.0, 2147483647},
      {2147483648.0, std::nullopt},
      {1500.75, std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {std::string("3"), 3},
      {std::string("-12"), -12},
      {std::string("3.0"), 3},
      {std::string("1e3"), 1000},
      {std::string("007"), 7},
      {std::string("3.5"), std::nullopt},
      {std::string(" 3"), std::nullopt},
      {std::string("3 "), std::nullopt},
      {std::string("+3"), std::nullopt},
      {std::string("0x10"), std::nullopt},
      {std::string("inf"), std::nullopt},
      {std::string("nan"), std::nullopt},
      {std::string("1e400"), std::nullopt},
      {std::string("2147483648"), std::nullopt},
      {std::string(""), std::nullopt},
      {std::string("three"), std::nullopt},
      {eng::StoredBytes{"3"}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::wholeNumberIn(c.value), c.whole) << eng::describeStored(c.value);
}

TEST(MemoryStore, ClearedPickerLetsWritesThrough) {
  eng::MemoryStore s;
  // This picker chooses by the kind of the value, not by key, so the int passes and the text is
  // refused.
  s.failWritesWhere([](const eng::StoreWrite& w) { return std::holds_alternative<std::string>(w.value); });
  EXPECT_TRUE(s.setInt("a", 1));
  EXPECT_FALSE(s.setString("b", "x"));
  s.failWritesWhere(nullptr);
  EXPECT_TRUE(s.setString("b", "x"));
  EXPECT_EQ(s.getString("b"), "x");
}

}  // namespace
