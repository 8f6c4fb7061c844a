// What only the file-backed store has: the file outlives the process, damage is moved
// aside, and trouble that is not damage (locks, a full disk) never costs stored values.
#include "engine/store/SqliteStore.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/store/StoreTestSupport.h"

namespace {

using namespace storetest;

// Passed to the store as its wait on a lock, so tests that hold one on purpose fail fast instead
// of sitting through the default.
constexpr int kShortBusyMs = 30;

// Built by appending: GCC 12 warns falsely about "literal" + std::to_string(...) at -O2.
std::string numbered(const char* prefix, int i) {
  std::string key(prefix);
  key += std::to_string(i);
  return key;
}

// No store is a member, because the tests decide when one opens and closes. Declaration order
// counts: path_ is made from folder_, so the folder has to come first.
class SqliteStoreFile : public testing::Test {
 protected:
  // Enough rows to fill several pages, so damage past the first page hits the table.
  void fillRows(eng::SettingsStore& s, int count) {
    // With 200 rows the texts alone come to 20000 bytes, nearly five pages of 4096.
    for (int i = 0; i < count; ++i) ASSERT_TRUE(s.setString(numbered("row", i), std::string(100, 'r')));
  }
  void expectNotMovedAside() {
    for (const auto& entry : fs::directory_iterator(folder_.path()))
      EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
  }

  TempFolder folder_;
  std::string path_ = folder_.file("settings.db");
  LogCapture log_;
};

TEST_F(SqliteStoreFile, KeepsEveryValueAndKindAcrossReopen) {
  {
    // The inner scope closes this store before the next one opens, so what is read below comes
    // from the file, not from memory.
    eng::SqliteStore s(path_);
    for (const auto& c : kindCases()) ASSERT_TRUE(store(s, c));
    ASSERT_TRUE(s.setMany({{"cash", 900}, {"suit", std::string("12")}}));
  }
  eng::SqliteStore s(path_);
  for (const auto& c : kindCases()) expectKept(s, c);
  EXPECT_EQ(s.getInt("cash"), 900);
  EXPECT_EQ(s.getString("suit"), "12");
  EXPECT_TRUE(s.integrityOk());
  // WAL mode is recorded in the database file, which is why a separate connection can see it.
  EXPECT_EQ(RawDb(path_).firstText("PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteStoreFile, CreatesMissingFolders) {
  const std::string deep = folder_.file("user/data/settings.db");
  {
    eng::SqliteStore s(deep);
    ASSERT_TRUE(s.setInt("cash", 5));
  }
  EXPECT_EQ(eng::SqliteStore(deep).getInt("cash"), 5);
}

// What another program may have left under a key, and how each typed read takes it.
struct OutsideValue {
  const char* key;
  const char* sql;  // the value as an SQL literal
  eng::ReadState asInt;
  int intValue;  // when found
  eng::ReadState asString;
  const char* shown;  // the wrong kind as a log line shows it (for the int read, else the string read)
};

// Integers beyond the int range are clamped and still found, so 9999999999 reads as INT_MAX, while
// a real that is too big, 1e10, is a wrong kind. A text holding a whole number is found by both
// reads and leaves nothing to show, hence the empty string.
const OutsideValue kOutsideValues[] = {
    {"huge", "9999999999", eng::ReadState::Found, INT_MAX, eng::ReadState::WrongKind, "2147483647"},
    {"tiny", "-9999999999", eng::ReadState::Found, INT_MIN, eng::ReadState::WrongKind, "-2147483648"},
    {"whole real", "3.0", eng::ReadState::Found, 3, eng::ReadState::WrongKind, "3"},
    {"negative zero", "-0.0", eng::ReadState::Found, 0, eng::ReadState::WrongKind, "-0"},
    {"coins real", "1500.75", eng::ReadState::WrongKind, 0, eng::ReadState::WrongKind, "1500.75"},
    {"big real", "1e10", eng::ReadState::WrongKind, 0, eng::ReadState::WrongKind, "1e+10"},
    {"number text", "'3'", eng::ReadState::Found, 3, eng::ReadState::Found, ""},
    {"fraction text", "'3.0'", eng::ReadState::Found, 3, eng::ReadState::Found, ""},
    {"word", "'three'", eng::ReadState::WrongKind, 0, eng::ReadState::Found, "\"three\""},
    {"blob", "x'00ff'", eng::ReadState::WrongKind, 0, eng::ReadState::WrongKind, "x'00ff'"},
};

TEST_F(SqliteStoreFile, ValuesWrittenByOutsideHandsReadByWhatTheyHold) {
  { eng::SqliteStore s(path_); }
  // The store opened and closed above has made the settings table, so the raw inserts have
  // somewhere to go.
  RawDb raw(path_);
  for (const auto& v : kOutsideValues)
    ASSERT_EQ(raw.exec(std::string("INSERT INTO settings VALUES ('") + v.key + "', " + v.sql + ")"), SQLITE_OK) << v.key;
  eng::SqliteStore s(path_);
  for (const auto& v : kOutsideValues) {
    SCOPED_TRACE(v.key);
    EXPECT_TRUE(s.hasKey(v.key));
    const auto asInt = s.readInt(v.key, -7);
    EXPECT_EQ(asInt.state, v.asInt);
    // The fallback -7 is no value in the table, so a fallback cannot pass for a found number.
    EXPECT_EQ(asInt.value, asInt.found() ? v.intValue : -7);
    const auto asString = s.readString(v.key);
    EXPECT_EQ(asString.state, v.asString);
    // Picks the read that had the wrong kind. For "huge" the int is found, so the string read
    // shows "2147483647"; for "word" the int read shows the quoted text.
    EXPECT_EQ(asInt.found() ? asString.stored : asInt.stored, v.shown);
  }
  // A value of the wrong kind does not block its key: a set replaces it.
  EXPECT_TRUE(s.setString("coins real", "fixed"));
  EXPECT_EQ(s.getString("coins real"), "fixed");
  EXPECT_EQ(log_.errorCount(), 0u);
}

// Tables named "settings" that are not ours, in files another program (or an old tool) made.
const char* const kForeignLayouts[] = {
    "CREATE TABLE settings (key TEXT, value)",  // no primary key: every set would add a row
    "CREATE TABLE settings (key TEXT PRIMARY KEY, value, changed INTEGER)",
    "CREATE TABLE settings (name TEXT PRIMARY KEY, value)",
    "CREATE TABLE settings (key TEXT, value, PRIMARY KEY (key, value))",
    "CREATE TABLE store (key TEXT PRIMARY KEY, value); CREATE VIEW settings AS SELECT key, value FROM store",
};

TEST_F(SqliteStoreFile, AForeignSettingsTableIsMovedAsideLikeDamage) {
  for (const char* layout : kForeignLayouts) {
    SCOPED_TRACE(layout);
    // A new folder for each layout, so every moved file is the first of its folder and ends in
    // .corrupt-1.
    TempFolder folder;
    const std::string path = folder.file("settings.db");
    {
      RawDb raw(path);
      ASSERT_EQ(raw.exec(layout), SQLITE_OK);
      // The result is left unchecked because this insert cannot work for every layout: one table
      // has three columns, and a plain view takes no inserts.
      raw.exec("INSERT INTO settings VALUES ('Totallevelsunlocked', 3)");
    }
    // Taken after the raw connection has closed, so these are the final bytes to compare the moved
    // file with.
    const std::string before = readBytes(path);
    LogCapture log;
    {
      eng::SqliteStore s(path);
      EXPECT_TRUE(s.readInt("Totallevelsunlocked").state == eng::ReadState::Absent);
      ASSERT_TRUE(s.setInt("Totallevelsunlocked", 4));
      // Setting the same key twice and counting one row at the end shows that the new table
      // replaces. Without a primary key, the second set would have added a row.
      ASSERT_TRUE(s.setInt("Totallevelsunlocked", 5));
      EXPECT_EQ(s.getInt("Totallevelsunlocked"), 5);
    }
    EXPECT_TRUE(readBytes(path + ".corrupt-1") == before);  // kept as it was (not dumped: binary)
    EXPECT_TRUE(log.hasErrorWith(path));
    EXPECT_TRUE(log.hasErrorWith("another layout"));
    EXPECT_EQ(eng::SqliteStore(path).getInt("Totallevelsunlocked"), 5);
    EXPECT_EQ(RawDb(path).firstText("SELECT count(*) FROM settings"), "1");
  }
}

TEST_F(SqliteStoreFile, ASideTableIsMadeWithTheCheckedLayoutAndOutlivesTheProcess) {
  const eng::StoreTable options{"options"};
  {
    eng::SqliteStore s(path_);
    ASSERT_TRUE(s.setMany({{"Totallevelsunlocked", 4}, {"musicVolume", 40, options}}));
  }
  eng::SqliteStore s(path_);
  EXPECT_EQ(s.getInt("Totallevelsunlocked"), 4);
  EXPECT_EQ(s.readInt(options, "musicVolume").value, 40);
  EXPECT_FALSE(s.hasKey("musicVolume"));
  RawDb raw(path_);
  // pk is a column's place in the primary key, counting from 1, with 0 for columns outside it. The
  // expected text therefore says that key alone is the primary key.
  EXPECT_EQ(raw.firstText("SELECT group_concat(name || ':' || pk) FROM pragma_table_info('options')"), "key:1,value:0");
  // One row, because musicVolume went to options and only the level count to settings.
  EXPECT_EQ(raw.firstText("SELECT count(*) FROM settings"), "1");
  EXPECT_TRUE(s.integrityOk());
}

// Progress in the main table is worth more than options: a side table of another layout is
// refused, not a reason to move the whole file aside.
TEST_F(SqliteStoreFile, ASideTableOfAnotherLayoutIsLeftAloneAndTheProgressStays) {
  {
    RawDb raw(path_);
    ASSERT_EQ(raw.exec("CREATE TABLE options (name TEXT, value)"), SQLITE_OK);
    ASSERT_EQ(raw.exec("INSERT INTO options VALUES ('musicVolume', 40)"), SQLITE_OK);
  }
  const eng::StoreTable options{"options"};
  {
    eng::SqliteStore s(path_);
    ASSERT_TRUE(s.setInt("Totallevelsunlocked", 4));
    EXPECT_EQ(s.readInt(options, "musicVolume", 100).state, eng::ReadState::Failed);
    EXPECT_FALSE(s.setInt(options, "musicVolume", 20));
    // The main table's write would succeed alone, but it shares a commit with the refused one, so
    // the level count stays at 4 instead of going to 5.
    EXPECT_FALSE(s.setMany({{"Totallevelsunlocked", 5}, {"musicVolume", 20, options}}));
    EXPECT_EQ(s.getInt("Totallevelsunlocked"), 4);
  }
  expectNotMovedAside();
  EXPECT_TRUE(log_.hasErrorWith("options:musicVolume"));
  EXPECT_TRUE(log_.hasErrorWith("another layout"));
  // The foreign table still holds its own 40, not the 20 from the refused sets.
  EXPECT_EQ(RawDb(path_).firstText("SELECT value FROM options"), "40");
  EXPECT_EQ(eng::SqliteStore(path_).getInt("Totallevelsunlocked"), 4);
}

TEST_F(SqliteStoreFile, OurLayoutWithARowidIsKept) {
  {
    RawDb raw(path_);
    // The key is the only primary key column and value the only other one, so the store takes this
    // table as it stands, with its row.
    ASSERT_EQ(raw.exec("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"), SQLITE_OK);
    ASSERT_EQ(raw.exec("INSERT INTO settings VALUES ('cash', 70)"), SQLITE_OK);
  }
  eng::SqliteStore s(path_);
  EXPECT_EQ(s.getInt("cash"), 70);
  ASSERT_TRUE(s.setInt("cash", 80));
  EXPECT_EQ(s.getInt("cash"), 80);
  expectNotMovedAside();
}

// apply only reads the file and returns what it should become; the test writes the bytes back and
// keeps them to compare with the moved copy. It is a plain function pointer, so the lambdas in the
// table cannot capture.
struct Damage {
  const char* name;
  std::string (*apply)(const std::string& file);  // returns the damaged bytes
};

// The size and the second number passed to noise fix its bytes, so damage can be repeated. Header
// noise replaces the first 100 bytes, the length of SQLite's file header, and keeps the rest.
const Damage kDamages[] = {
    {"all noise", [](const std::string& f) { return noise(readBytes(f).size(), 1); }},
    {"a text file", [](const std::string&) { return std::string("this is not a database\n"); }},
    {"header noise", [](const std::string& f) { return noise(100, 2) + readBytes(f).substr(100); }},
    // The header and schema read fine; the damage shows only when a value is looked up.
    {"body noise", [](const std::string& f) {
       // The file must be longer than 4096 bytes, or the unsigned subtraction below would wrap
       // round to a huge size. The 200 rows see to that.
       const std::string bytes = readBytes(f);
       return bytes.substr(0, 4096) + noise(bytes.size() - 4096, 3);
     }},
};

TEST_F(SqliteStoreFile, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  for (const auto& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    TempFolder folder;
    const std::string path = folder.file("settings.db");
    {
      eng::SqliteStore s(path);
      // The store has to close before the file is damaged; otherwise its last writes could still
      // be in the journal, or land on top of the damage.
      fillRows(s, 200);
    }
    const std::string damaged = damage.apply(path);
    writeBytes(path, damaged);
    LogCapture log;
    {
      eng::SqliteStore s(path);
      // For body noise this lookup is what uncovers the damage, so the store has to move the file
      // and start afresh in the middle of a read and still answer with the fallback.
      EXPECT_EQ(s.getString("row7", "gone"), "gone");
      EXPECT_TRUE(s.setInt("cash", 42));
    }
    // The moved file holds the damaged bytes exactly, with nothing repaired or cut.
    EXPECT_EQ(readBytes(path + ".corrupt-1"), damaged);
    EXPECT_TRUE(log.hasErrorWith(path));
    eng::SqliteStore fresh(path);
    EXPECT_EQ(fresh.getInt("cash"), 42);
    EXPECT_FALSE(fresh.hasKey("row7"));
    EXPECT_TRUE(fresh.integrityOk());
  }
}

TEST_F(SqliteStoreFile, EachDamageKeepsItsOwnCopyWithItsJournal) {
  const std::string firstWal = noise(5000, 4);
  // SQLite looks for the journal under the database's name plus -wal. It has to move along with
  // its database: left behind, it would lie beside the fresh file as if it belonged there.
  writeBytes(path_, noise(8192, 5));
  writeBytes(path_ + "-wal", firstWal);
  { eng::SqliteStore s(path_); }
  // Overwrites the fresh database that the first open left here. The number .corrupt-1 is taken by
  // then, so this copy becomes .corrupt-2 and the first is kept.
  writeBytes(path_, noise(8192, 6));
  { eng::SqliteStore s(path_); }

  EXPECT_EQ(readBytes(path_ + ".corrupt-1"), noise(8192, 5));
  EXPECT_EQ(readBytes(path_ + ".corrupt-1-wal"), firstWal);
  EXPECT_EQ(readBytes(path_ + ".corrupt-2"), noise(8192, 6));
  EXPECT_TRUE(eng::SqliteStore(path_).setInt("cash", 1));
}

TEST_F(SqliteStoreFile, WriteLockHeldElsewhereFailsSetsButLosesNothing) {
  eng::SqliteStore s(path_, kShortBusyMs);
  ASSERT_TRUE(s.setMany({{"cash", 100}, {"suit", std::string("red")}}));
  RawDb other(path_);
  // In WAL mode this takes the write lock but leaves readers alone, so it is the sets that are
  // refused.
  ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);

  EXPECT_FALSE(s.setInt("cash", 200));
  EXPECT_FALSE(s.setMany({{"cash", 300}, {"suit", std::string("blue")}}));
  EXPECT_TRUE(log_.hasErrorWith("cash"));
  expectNotMovedAside();

  ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
  EXPECT_EQ(s.getInt("cash"), 100);
  EXPECT_EQ(s.getString("suit"), "red");
  EXPECT_TRUE(s.setInt("cash", 200));
  // Read through a second store while the first is still open, so the value must have been
  // committed and not just held in memory.
  EXPECT_EQ(eng::SqliteStore(path_).getInt("cash"), 200);
}

TEST_F(SqliteStoreFile, FileLockedWhileOpeningIsNotMistakenForDamage) {
  {
    eng::SqliteStore s(path_);
    ASSERT_TRUE(s.setMany({{"cash", 100}, {"suit", std::string("red")}}));
  }
  // A rollback-journal connection in an exclusive transaction keeps everyone else out, readers too.
  RawDb other(path_);
  // SQLite can leave WAL mode only when no other connection has the file open, so the store above
  // is closed first.
  ASSERT_EQ(other.exec("PRAGMA journal_mode=DELETE"), SQLITE_OK);
  ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);

  eng::SqliteStore s(path_, kShortBusyMs);
  EXPECT_FALSE(s.isOpen());
  EXPECT_FALSE(s.unopenable());  // waiting helps
  EXPECT_EQ(s.readInt("cash", -1).state, eng::ReadState::Failed);
  EXPECT_TRUE(s.readString("suit").failed());
  // hasKey gives false for a failed read just as for an absent key; only the state from readInt or
  // readString tells the two apart.
  EXPECT_FALSE(s.hasKey("cash"));
  EXPECT_EQ(s.getInt("cash", -1), -1);
  EXPECT_FALSE(s.setInt("cash", 5));
  EXPECT_TRUE(log_.hasErrorWith(path_));
  expectNotMovedAside();

  ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
  // The same store object recovers: with the lock gone, the next call opens the file, and no new
  // store is needed.
  EXPECT_EQ(s.getInt("cash"), 100);
  EXPECT_TRUE(s.isOpen());
  EXPECT_EQ(s.getString("suit"), "red");
}

// Exit code bits of the full-disk child, so a failure says which step went wrong.
enum FullDiskFault { kSetWorked = 1, kSetManyWorked = 2, kReadLost = 4 };

// Runs in a forked child, because the signal setting and the file size limit apply to the whole
// process and would upset the tests that follow. Returns 0 when both sets failed and the old value
// still reads.
int writeOnFullDisk(const std::string& path) {
  signal(SIGXFSZ, SIG_IGN);  // past the limit a write fails instead of killing us
  eng::SqliteStore s(path);
  const int before = s.getInt("cash");
  rlimit limit{};
  // Fetched first so that the hard limit keeps its value and only the soft one is lowered.
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = 1024;  // no file may grow past 1 KiB: the journal cannot take a page
  setrlimit(RLIMIT_FSIZE, &limit);
  int faults = 0;
  if (s.setInt("cash", 999)) faults |= kSetWorked;
  if (s.setMany({{"cash", 998}, {"suit", std::string("gold")}})) faults |= kSetManyWorked;
  // Compares with the value read before the limit, so a refused set that still changed what the
  // store answers is caught.
  if (s.getInt("cash") != before) faults |= kReadLost;
  return faults;
}

TEST_F(SqliteStoreFile, FullDiskFailsSetsWithoutMovingTheFileAside) {
  {
    eng::SqliteStore s(path_);
    fillRows(s, 50);
    ASSERT_TRUE(s.setInt("cash", 100));
  }
  // The store above is closed by now: an SQLite connection must not be carried across a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // _exit ends the child without running the fixture's destructors or going on with the remaining
  // tests, which belong to the parent.
  if (child == 0) _exit(writeOnFullDisk(path_));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // The bits add up, so 3 would mean that both sets claimed success.
  EXPECT_EQ(WEXITSTATUS(status), 0) << "fault bits (1 set, 2 setMany, 4 read)";

  expectNotMovedAside();
  eng::SqliteStore s(path_);
  EXPECT_EQ(s.getInt("cash"), 100);
  // Only the refused setMany wrote suit, so finding it would mean that part of that batch got
  // through.
  EXPECT_FALSE(s.hasKey("suit"));
  EXPECT_EQ(s.getString("row49"), std::string(100, 'r'));
  EXPECT_TRUE(s.integrityOk());
}

// The child commits keys in a loop and reports each index once the set returned true.
[[noreturn]] void writeUntilKilled(const std::string& path, int reportFd) {
  eng::SqliteStore s(path);
  for (int i = 0; i < 1'000'000; ++i) {
    // The value follows from the index, so the parent can check it without being told: k3 holds
    // 22. It is never -1, the fallback used in the check, and the largest, just under 7 million,
    // fits an int.
    if (!s.setInt(numbered("k", i), i * 7 + 1)) break;
    // Reported only after the set returned true, so each index the parent reads stands for a
    // finished commit. The kill can fall between the two, which leaves a commit unreported but
    // never a report without its commit.
    if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) break;
  }
  _exit(0);
}

// Collects up to wanted indices and returns fewer if the pipe ends or a read fails, so the caller
// has to check the size.
std::vector<int> readReports(int fd, std::size_t wanted) {
  std::vector<int> reports;
  int index = 0;
  std::size_t filled = 0;
  while (reports.size() < wanted) {
    // A read may bring only part of an int. The bytes are gathered in index until filled reaches
    // its size: with 3 bytes in, the next read asks for the last one.
    const ssize_t got = read(fd, reinterpret_cast<char*>(&index) + filled, sizeof index - filled);
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
    if (filled == sizeof index) {
      reports.push_back(index);
      filled = 0;
    }
  }
  return reports;
}

TEST_F(SqliteStoreFile, EveryCommittedValueSurvivesKillOfTheWriter) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    writeUntilKilled(path_, pipeFds[1]);
  }
  // The parent must drop its copy of the write end. While it stays open the pipe never ends, and
  // readReports would wait forever if the child died early.
  close(pipeFds[1]);
  const std::vector<int> committed = readReports(pipeFds[0], 200);
  // SIGKILL cannot be caught, so the child gets no chance to close the database and may be in the
  // middle of a commit.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipeFds[0]);
  // Checked only after the child is reaped and the pipe closed, because a failing ASSERT returns
  // at once and would leave both behind.
  ASSERT_EQ(committed.size(), 200u);
  // Shows that the child was stopped by the signal and had not already left its loop through
  // _exit.
  ASSERT_TRUE(WIFSIGNALED(status));

  eng::SqliteStore s(path_);
  // The child may have stored more keys than the 200 reported; only reported ones are promised,
  // and k199 should hold 1394.
  for (int i : committed) ASSERT_EQ(s.getInt(numbered("k", i), -1), i * 7 + 1) << i;
  EXPECT_TRUE(s.integrityOk());
  EXPECT_EQ(RawDb(path_).firstText("PRAGMA integrity_check"), "ok");
}

TEST_F(SqliteStoreFile, UnusablePathFailsQuietlyAndTouchesNothing) {
  writeBytes(folder_.file("plain-file"), "x");
  // No name at all, a folder where a file is needed, and a path that runs through a plain file, so
  // its parent folder cannot be made.
  const std::string unusable[] = {"", folder_.path().string(), folder_.file("plain-file/settings.db")};
  for (const auto& path : unusable) {
    SCOPED_TRACE(path);
    LogCapture log;
    eng::SqliteStore s(path, kShortBusyMs);
    EXPECT_FALSE(s.isOpen());
    // The opposite of the locked file, which is closed but not unopenable: there waiting helps,
    // here it does not.
    EXPECT_TRUE(s.unopenable());
    EXPECT_TRUE(s.readInt("cash").failed());
    EXPECT_FALSE(s.setInt("cash", 1));
    EXPECT_FALSE(s.setMany({{"cash", 2}}));
    EXPECT_EQ(s.getInt("cash", 9), 9);
    EXPECT_FALSE(s.hasKey("cash"));
    // With no database open, the integrity check answers false rather than passing for want of
    // anything to check.
    EXPECT_FALSE(s.integrityOk());
    EXPECT_GT(log.errorCount(), 0u);
  }
  expectNotMovedAside();
  EXPECT_EQ(readBytes(folder_.file("plain-file")), "x");
}

TEST(SqliteStoreResult, OnlyCorruptionAndNotADatabaseCountAsDamage) {
  struct Case {
    int result;
    bool damage;
  };
  // Extended codes keep the primary code in their low byte and must be judged like it:
  // SQLITE_CORRUPT_INDEX is 779, whose low byte is 11, SQLITE_CORRUPT. A code wrongly counted as
  // damage would have a healthy file moved aside over a lock or a full disk.
  const Case cases[] = {
      {SQLITE_CORRUPT, true},       {SQLITE_CORRUPT_INDEX, true}, {SQLITE_NOTADB, true},
      {SQLITE_BUSY, false},         {SQLITE_BUSY_SNAPSHOT, false}, {SQLITE_LOCKED, false},
      {SQLITE_FULL, false},         {SQLITE_IOERR, false},         {SQLITE_IOERR_SHORT_READ, false},
      {SQLITE_IOERR_WRITE, false},  {SQLITE_CANTOPEN, false},      {SQLITE_READONLY, false},
      {SQLITE_NOMEM, false},        {SQLITE_PERM, false},          {SQLITE_ERROR, false},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::SqliteStore::isDamage(c.result), c.damage) << c.result;
}

}  // namespace
