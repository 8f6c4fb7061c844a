// One behaviour suite for every settings store, so the in-memory fake the game tests use
// cannot drift from the file-backed store the game ships with.
#include <sqlite3.h>

#include <memory>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using eng::StoreTable;
using eng::StoreWrite;
using namespace storetest;

// Passed as the first argument of a call, or as the third member of a write, to reach a table
// other than the main one.
const StoreTable kSide{"side_table"};

// Both backends offer the same two calls, store() and refuseWritesOf(), and the suite touches them
// through nothing else. Another store joins by offering these two and being added to Backends.
class MemoryBackend {
 public:
  eng::SettingsStore& store() { return store_; }
  // An empty table stands for the main one, whose writes carry an empty table name. The picker
  // captures copies, because it is kept and called long after the arguments are gone.
  void refuseWritesOf(const std::string& key, const std::string& table = {}) {
    store_.failWritesWhere([key, table](const StoreWrite& w) { return w.key == key && w.table.name == table; });
  }

 private:
  eng::MemoryStore store_;
};

class SqliteBackend {
 public:
  eng::SettingsStore& store() { return store_; }
  // A trigger makes SQLite itself fail the row halfway through a commit.
  void refuseWritesOf(const std::string& key, const std::string& table = {}) {
    // The trigger needs the table's real name in the file, so the empty default becomes "settings"
    // here.
    const std::string target = table.empty() ? "settings" : table;
    // The side table is made at its first use: make it now, so the trigger has a table.
    if (!table.empty()) {
      // The key is not there yet, but known() is true for Absent as well as Found, so only a read
      // that failed stops the helper.
      ASSERT_TRUE(store_.readInt(StoreTable{table}, key).known());
    }
    // %w doubles any double quote inside the identifier, and %Q adds single quotes around the key
    // and doubles those within it. The text comes from SQLite's allocator, so sqlite3_free has to
    // release it.
    char* sql = sqlite3_mprintf(
        "CREATE TRIGGER refuse BEFORE INSERT ON \"%w\" WHEN NEW.key = %Q "
        "BEGIN SELECT RAISE(ABORT, 'refused by test'); END;",
        target.c_str(), key.c_str());
    // The trigger is added over a second connection to the same file. The result is kept until
    // after the free, because a failing ASSERT returns at once and would leak the text. When the
    // trigger fires, ABORT undoes only its own statement; rows written earlier in the transaction
    // stay until the store rolls them back.
    const int result = RawDb(store_.path()).exec(sql);
    sqlite3_free(sql);
    ASSERT_EQ(result, SQLITE_OK);
  }

 private:
  // Must come before store_: members are built in this order and destroyed in reverse, so the
  // folder exists before the file is opened and outlasts the store.
  TempFolder folder_;
  eng::SqliteStore store_{folder_.file("settings.db")};
};

// Each test gets a new fixture and so an empty store. The log capture is built after the backend,
// once the store has been opened, so the error counts cover the test's own calls.
template <typename Backend>
class SettingsStoreBehaviour : public testing::Test {
 protected:
  eng::SettingsStore& store() { return backend_.store(); }
  Backend backend_;
  LogCapture log_;
};

using Backends = testing::Types<MemoryBackend, SqliteBackend>;
// Every TYPED_TEST below runs once for each type in Backends. Inside them the fixture's members
// need this->, because its type depends on the template parameter.
TYPED_TEST_SUITE(SettingsStoreBehaviour, Backends);

TYPED_TEST(SettingsStoreBehaviour, KeepsTheKindOfEveryValue) {
  // The plain store(...) is the helper from storetest, since a dependent base is not searched for
  // unqualified names; this->store() is the fixture's. All cases are written before one is read
  // back, so a write that disturbed another key would show.
  for (const auto& c : kindCases()) ASSERT_TRUE(store(this->store(), c)) << c.key;
  for (const auto& c : kindCases()) expectKept(this->store(), c);
}

TYPED_TEST(SettingsStoreBehaviour, AbsentKeysAndWrongKindsReadAsTheFallback) {
  auto& s = this->store();
  ASSERT_TRUE(s.setInt("coins", 40));
  ASSERT_TRUE(s.setString("name", "ace"));

  EXPECT_FALSE(s.hasKey("missing"));
  EXPECT_FALSE(s.hasInt("missing"));
  EXPECT_FALSE(s.hasString("missing"));
  EXPECT_EQ(s.getInt("missing"), 0);
  EXPECT_EQ(s.getInt("missing", 7), 7);
  EXPECT_EQ(s.getString("missing"), "");
  EXPECT_EQ(s.getString("missing", "none"), "none");

  EXPECT_EQ(s.getInt("name"), 0);
  EXPECT_EQ(s.getInt("name", -3), -3);
  EXPECT_EQ(s.getString("coins"), "");
  EXPECT_EQ(s.getString("coins", "none"), "none");

  // The typed reads tell the cases apart, and show a wrong kind as it is stored.
  EXPECT_EQ(s.readInt("missing", 7).state, eng::ReadState::Absent);
  EXPECT_EQ(s.readInt("missing", 7).value, 7);
  EXPECT_TRUE(s.readInt("missing").known());
  // A wrong kind still hands back the fallback as its value, here -3, while stored carries the
  // text in quotes. It is not known(), unlike an absent key.
  const auto name = s.readInt("name", -3);
  EXPECT_EQ(name.state, eng::ReadState::WrongKind);
  EXPECT_FALSE(name.known());
  EXPECT_EQ(name.value, -3);
  EXPECT_EQ(name.stored, "\"ace\"");
  const auto coins = s.readString("coins", "none");
  EXPECT_EQ(coins.state, eng::ReadState::WrongKind);
  EXPECT_EQ(coins.stored, "40");
  EXPECT_TRUE(s.readString("name").found());
  // Absent keys and wrong kinds are ordinary answers and add no error line.
  EXPECT_EQ(this->log_.errorCount(), 0u);
}

TYPED_TEST(SettingsStoreBehaviour, OverwriteReplacesValueAndKind) {
  auto& s = this->store();
  ASSERT_TRUE(s.setInt("level", 3));
  ASSERT_TRUE(s.setInt("level", 4));
  EXPECT_EQ(s.getInt("level"), 4);

  // A word is used because wholeNumberIn would find a number in a text such as "4".
  ASSERT_TRUE(s.setString("level", "four"));
  EXPECT_TRUE(s.hasString("level"));
  EXPECT_FALSE(s.hasInt("level"));
  EXPECT_EQ(s.getInt("level", -1), -1);

  ASSERT_TRUE(s.setInt("level", 5));
  EXPECT_TRUE(s.hasInt("level"));
  EXPECT_EQ(s.getString("level", "x"), "x");
  EXPECT_EQ(s.getInt("level"), 5);
}

TYPED_TEST(SettingsStoreBehaviour, SetManyStoresEveryWriteAndTheLaterOfTwo) {
  auto& s = this->store();
  ASSERT_TRUE(s.setInt("kept", 1));
  // An empty batch succeeds and stores nothing.
  EXPECT_TRUE(s.setMany({}));
  // Writes apply in order, so cash becomes 250 and then 300, and the later one stays.
  ASSERT_TRUE(s.setMany({{"cash", 250}, {"suit", std::string("red")}, {"cash", 300}, {"best", 12}}));
  EXPECT_EQ(s.getInt("cash"), 300);
  EXPECT_EQ(s.getString("suit"), "red");
  EXPECT_EQ(s.getInt("best"), 12);
  EXPECT_EQ(s.getInt("kept"), 1);
}

TYPED_TEST(SettingsStoreBehaviour, SetManyFailingMidwayChangesNothing) {
  auto& s = this->store();
  ASSERT_TRUE(s.setMany({{"cash", 100}, {"suit", std::string("blue")}}));
  this->backend_.refuseWritesOf("boom");

  // The refused key comes fourth, so a store that writes row by row has already changed cash, suit
  // and new by then and must undo them; late checks that nothing after it gets in either.
  EXPECT_FALSE(s.setMany({{"cash", 999}, {"suit", std::string("gold")}, {"new", 1}, {"boom", 1}, {"late", 2}}));

  EXPECT_EQ(s.getInt("cash"), 100);
  EXPECT_EQ(s.getString("suit"), "blue");
  EXPECT_FALSE(s.hasKey("new"));
  EXPECT_FALSE(s.hasKey("boom"));
  EXPECT_FALSE(s.hasKey("late"));
  EXPECT_TRUE(this->log_.hasErrorWith("boom"));
  // The store goes on working after a refused commit.
  EXPECT_TRUE(s.setMany({{"cash", 150}, {"new", 1}}));
  EXPECT_EQ(s.getInt("cash"), 150);
  EXPECT_EQ(s.getInt("new"), 1);
}

TYPED_TEST(SettingsStoreBehaviour, ASideTableKeepsItsValuesApartFromTheMainOne) {
  auto& s = this->store();
  ASSERT_TRUE(s.setInt("level", 3));
  // The main table holds 3 under the same key, so Absent shows that the read does not fall through
  // to it.
  EXPECT_EQ(s.readInt(kSide, "level", 9).state, eng::ReadState::Absent);
  ASSERT_TRUE(s.setInt(kSide, "level", 7));
  ASSERT_TRUE(s.setString(kSide, "name", "ace"));
  EXPECT_EQ(s.getInt("level"), 3);
  EXPECT_EQ(s.readInt(kSide, "level").value, 7);
  EXPECT_EQ(s.readString(kSide, "name").value, "ace");
  EXPECT_FALSE(s.hasKey("name"));
  EXPECT_EQ(s.readInt(kSide, "name", -1).state, eng::ReadState::WrongKind);
  // A table with a valid name that nobody has written to reads as empty, not as a failure.
  EXPECT_EQ(s.readInt(StoreTable{"other"}, "level").state, eng::ReadState::Absent);
  EXPECT_EQ(this->log_.errorCount(), 0u);
}

TYPED_TEST(SettingsStoreBehaviour, ACommitAcrossTablesThatFailsChangesNeither) {
  auto& s = this->store();
  ASSERT_TRUE(s.setMany({{"cash", 100}, {"best", 5, kSide}}));
  this->backend_.refuseWritesOf("boom", kSide.name);

  // Both tables have taken a write (cash 999 in the main one, best 4 in the side one) before boom
  // is refused in the side table, so the undo has to reach across both.
  EXPECT_FALSE(s.setMany({{"cash", 999}, {"best", 4, kSide}, {"open", 2}, {"boom", 1, kSide}}));

  EXPECT_EQ(s.getInt("cash"), 100);
  EXPECT_FALSE(s.hasKey("open"));
  EXPECT_EQ(s.readInt(kSide, "best").value, 5);
  EXPECT_EQ(s.readInt(kSide, "boom").state, eng::ReadState::Absent);
  EXPECT_TRUE(this->log_.hasErrorWith("boom"));
  EXPECT_TRUE(s.setMany({{"cash", 150}, {"best", 4, kSide}}));
  EXPECT_EQ(s.getInt("cash"), 150);
  EXPECT_EQ(s.readInt(kSide, "best").value, 4);
}

TYPED_TEST(SettingsStoreBehaviour, NamesThatAreNoTableNamesAreRefused) {
  auto& s = this->store();
  ASSERT_TRUE(s.setInt("cash", 100));
  // Refused are the main table's own name, a capital, a leading digit, a space, quotes, SQLite's
  // schema table, a hyphen, and a name of 35 characters.
  for (const char* name : {"settings", "Options", "1st", "with space", "x\"; DROP TABLE settings;--", "sqlite_master",
                           "a-b", "a_table_name_longer_than_thirty_two"}) {
    SCOPED_TRACE(name);
    const StoreTable bad{name};
    EXPECT_FALSE(bad.valid());
    EXPECT_EQ(s.readInt(bad, "cash").state, eng::ReadState::Failed);
    EXPECT_FALSE(s.setInt(bad, "cash", 5));
    EXPECT_FALSE(s.setString(bad, "cash", "5"));
    // The first write is fine by itself, but one bad table name refuses the batch, so cash is
    // still 100 after the loop.
    EXPECT_FALSE(s.setMany({{"cash", 200}, {"cash", 5, bad}}));
  }
  EXPECT_EQ(s.getInt("cash"), 100);
  EXPECT_TRUE(this->log_.hasErrorWith("no table name"));
  for (const char* name : {"options", "o", "level_records2"}) EXPECT_TRUE(StoreTable{name}.valid()) << name;
}

TYPED_TEST(SettingsStoreBehaviour, OddKeysAndValuesAreDistinctAndExact) {
  // The key with a NUL inside is built with its length, 3; a store that took keys as C strings
  // would cut it to "a" and mix it up with the second key.
  const std::vector<std::string> keys = {
      "",
      "a",
      "A",
      "a ",
      std::string("a\0b", 3),
      "x'); DROP TABLE settings;--",
      "%s%n%d",
      "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",  // UTF-8 text
      "\xff\xfe not UTF-8",
      std::string(10000, 'k'),
  };
  // Each value holds a NUL, its index and both kinds of quote. The index makes it unique, so two
  // keys that fell together would show up as one reading the other's value.
  auto valueOf = [](std::size_t i) { return std::string("v\0", 2) + std::to_string(i) + "'\""; };
  auto& s = this->store();
  for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(s.setString(keys[i], valueOf(i))) << i;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(s.hasString(keys[i]));
    EXPECT_EQ(s.getString(keys[i]), valueOf(i));
  }
  // This is the tail of the key with the NUL inside, and must not exist alone.
  EXPECT_FALSE(s.hasKey("b"));
  EXPECT_EQ(this->log_.errorCount(), 0u);
}

}  // namespace
