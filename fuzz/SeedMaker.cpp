// Writes the store target's seed databases into a folder: the files the game itself leaves
// (first run, progress made) and one with values of kinds the game never writes.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"
#include "game/frontend/Menupage.h"

namespace {

namespace fs = std::filesystem;

// The store writes through its WAL journal; closing checkpoints it into the one file.
void withStore(const fs::path& file, void (*fill)()) {
  fs::remove(file);
  eng::Store::install(std::make_shared<eng::SqliteStore>(file.string()));
  fill();
  eng::Store::install(nullptr);
}

void firstRun() { game::Menupage::Initializedatanow(); }

void progressMade() {
  game::Menupage::Initializedatanow();
  auto& store = eng::Store::current();
  store.setInt(game::Menupage::Totallevelsunlocked, 7);
  store.setInt(game::Menupage::Totalcashavailable, 2147483600);  // a level's pay saturates
  store.setString(game::Menupage::Totalupgradeunlocked, "110010000000000");
  store.setString("IsRated", "true");
}

bool oddKinds(const fs::path& file) {
  withStore(file, firstRun);
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(file.string().c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db,
                         "UPDATE settings SET value = 1500.75 WHERE key = 'Totalcashavailable';"
                         "UPDATE settings SET value = '3' WHERE key = 'Totallevelsunlocked';"
                         "INSERT OR REPLACE INTO settings VALUES ('IsRated', x'00ff');",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
    return 2;
  }
  eng::Log::setStderr(false);
  const fs::path dir = argv[1];
  fs::create_directories(dir);
  withStore(dir / "first-run.db", firstRun);
  withStore(dir / "progress.db", progressMade);
  if (!oddKinds(dir / "odd-kinds.db")) {
    std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", (dir / "odd-kinds.db").c_str());
    return 1;
  }
  for (const char* side : {"-wal", "-shm"})
    for (const char* name : {"first-run.db", "progress.db", "odd-kinds.db"})
      fs::remove(dir / (std::string(name) + side));
  return 0;
}
