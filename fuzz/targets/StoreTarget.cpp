// The saved progress over a database file of any content: opened as the game opens it at
// start, given the first-run values, read with every typed read the game uses and paid coins.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"
#include "fuzz/targets/FuzzScratch.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/frontend/Menupage.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

constexpr int kReward = 250;  // coins, as a level pays

void readEveryKind(eng::SettingsStore& store) {
  const std::string keys[] = {game::Menupage::Totallevelsunlocked, game::Menupage::Totalcashavailable,
                              game::Menupage::Totalupgradeunlocked, game::Menupage::Upgradesextended, "IsRated",
                              ""};
  for (const std::string& key : keys) {
    (void)store.hasKey(key);
    (void)store.hasInt(key);
    (void)store.hasString(key);
    (void)store.getInt(key, -1);
    (void)store.getString(key, "fallback");
  }
}

}  // namespace

int fuzzStore(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  // A folder per input: a damaged file is moved aside next to it, and must not pile up.
  const fs::path dir = fs::path(FuzzScratch::dir()) / "store";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "settings.db").string();
  FuzzScratch::write(path, data, size);
  auto store = std::make_shared<eng::SqliteStore>(path);
  eng::Store::install(store);
  readEveryKind(*store);
  game::Menupage::Initializedatanow();
  game::Menupage::Addcash(kReward);
  readEveryKind(*store);
  eng::Store::install(nullptr);
  return 0;
}

}  // namespace fuzz
