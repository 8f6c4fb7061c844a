#pragma once
// The main menu page: its two halves slide in and out, its buttons open the level selection,
// the suit page and the settings, and its class-wide part holds what every scene relies on:
// the store's key names, the chosen level, the return-to-level-selection flag, the first-run
// initialisation and the coin account.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/store/SettingsStore.h"
#include "game/frontend/SlidingPage.h"

namespace game {

class Soundmanager;

class Menupage : public eng::Component {
  WS_COMPONENT(Menupage)
 public:
  // Key names of the saved progress.
  static const std::string Totalupgradeunlocked;
  static const std::string Totallevelsunlocked;
  static const std::string Totalcashavailable;
  static const std::string Upgradesextended;

  static constexpr int kSuitCount = 15;
  // First-run values.
  static constexpr int kFirstlevels = 1;
  static constexpr int kFirstcash = 1000;
  static constexpr const char* kFirstsuits = "10000";
  static constexpr const char* kSuitsextension = "0000000000";  // five suits grew to fifteen

  // In memory only; they live as long as the program and survive scene loads.
  static constexpr int kStartlevelselected = 1;
  static int Levelselected;       // 1-based
  static bool Islevelcomplete;    // open the level selection when the menu starts
  static eng::Ref<Menupage> Obj;

  // Scene references.
  eng::Ref<eng::GameObject> _Levelsobj;
  eng::Ref<eng::GameObject> _Settingsobj;
  eng::Ref<eng::GameObject> _Upgradeobj;
  eng::Ref<eng::GameObject> _set1;  // lower half
  eng::Ref<eng::GameObject> _set2;  // upper half
  eng::Ref<eng::GameObject> _Frame1;
  eng::Ref<eng::GameObject> _Frame2;
  eng::Ref<eng::GameObject> _Ratebtn;
  // Shown while progress cannot be saved (the settings file could not be opened).
  eng::Ref<eng::GameObject> Storenote;
  eng::Ref<Soundmanager> _Soundmanager;
  eng::Vec3 Initialpos{0};
  // The last level there is: after it has been completed the stored count is one above it,
  // and the default choice must still name a real level.
  int Levelcount = 20;

  // First run: the starting values, each only if its key is absent or holds the wrong kind
  // (the old value is logged). A key that cannot be read now is left alone. Safe to call
  // repeatedly.
  static void Initializedatanow();
  // Adds `amount` coins to the stored total, saturating at the int range.
  static void Addcash(int amount);
  // Level complete: opens the next level when `level` is the highest open one (or above).
  static void Openlevelafter(int level);
  // What Addcash and Openlevelafter write, for a caller that commits them with more: none when
  // there is nothing to write or the stored value cannot be read now (logged).
  static std::vector<eng::StoreWrite> cashWrites(int amount);
  static std::vector<eng::StoreWrite> unlockWrites(int level);
  // a + b held within the int range.
  static int Saturatedsum(int a, int b);
  // A write made from `read` loses nothing (the key held that value or nothing); otherwise
  // `step` is skipped, and the log says why.
  template <typename T>
  static bool Writable(const std::string& key, const eng::StoreRead<T>& read, const char* step) {
    if (!read.known()) Logskipped(key, read.failed(), read.stored, step);
    return read.known();
  }
  // The default choice for a stored count of open levels: that count, within 1..Levelcount.
  static int Defaultlevel(int unlocked, int levelCount);
  // A page is sliding out (its switch-off is pending): menu buttons wait until it is gone,
  // so two pages never open at once.
  bool Pageclosing() const;

  // Buttons.
  void Levelsopen();
  void Showupgradenow();
  void Settingsopen();
  void Moregamesopen();
  void Showleaderboards();
  void Showachievements();
  // Sliding.
  void Menuup();
  void Menudown();
  void Disableit();

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

 private:
  static void Logskipped(const std::string& key, bool failed, const std::string& stored, const char* step);
  void Clicksound();
  void Slideframes(float delay);
  SlidingPage slide_{*this, SlidingPage::Axis::Y, eng::Ease::OutBack};  // the two halves
};

}  // namespace game
