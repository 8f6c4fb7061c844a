/*
 * Seeds the saved progress, keeps the coin and level counts in the store, and runs the menu page
 * that hands over to the level, suit and settings pages. onCreate fills in missing store values
 * and parks the two halves out of view; onStart then reads the level count and schedules either
 * the level selection or the menu itself. The methods that open another of these pages do nothing
 * while a page is sliding out. The chosen level and the completed flag are static, which is how
 * they pass from one scene to the next.
 */
#include "game/frontend/Menupage.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "game/frontend/Levelselection.h"
#include "game/frontend/Menucamfollow.h"
#include "game/frontend/Settingspage.h"
#include "game/frontend/Soundmanager.h"
#include "game/frontend/Upgradepage.h"
#include "game/promotion/AdManager.h"

namespace game {

// These strings are the keys in existing stores. Changing one makes saved progress read as absent,
// and Initializedatanow then writes the first-run value under the new key.
const std::string Menupage::Totalupgradeunlocked = "Totalupgradeunlocked";
const std::string Menupage::Totallevelsunlocked = "Totallevelsunlocked";
const std::string Menupage::Totalcashavailable = "Totalcashavailable";
const std::string Menupage::Upgradesextended = "Upgradesextended00";

int Menupage::Levelselected = kStartlevelselected;
bool Menupage::Islevelcomplete = false;
eng::Ref<Menupage> Menupage::Obj;

namespace {

// A key that is absent or holds the wrong kind gets its first-run value (the wrong one is kept
// in the log); one that cannot be read now may hold real progress and is left alone.
template <typename T>
bool Needsfirstvalue(const std::string& key, const eng::StoreRead<T>& read, const std::string& first) {
  switch (read.state) {
    case eng::ReadState::Found: return false;
    case eng::ReadState::Absent: return true;
    case eng::ReadState::WrongKind:
      eng::Log::error("-------- saved \"" + key + "\" holds " + read.stored + ", not a value of its kind: set to " +
                      first + " (the old value is kept in this line)");
      return true;
    case eng::ReadState::Failed:
      eng::Log::error("-------- saved \"" + key + "\" cannot be read now: its first-run value is not written");
      return false;
  }
  // Reached only by a state outside the four cases; false leaves the store untouched.
  return false;
}

// T is the page component that owns the slider. A missing object or component counts as not
// closing, so a scene without that page does not block the menu's buttons.
template <typename T>
bool closing(const eng::Ref<eng::GameObject>& page) {
  if (!page) return false;
  T* c = page->getComponent<T>();
  return c && c->slider().closing();
}

}  // namespace

// The suit string has to be seeded before it is extended, because the extension appends to what is
// stored. On a first run "10000" is written, read back and extended to "100000000000000", one
// character for each of the 15 suits.
void Menupage::Initializedatanow() {
  auto& store = eng::Store::current();
  if (Needsfirstvalue(Totallevelsunlocked, store.readInt(Totallevelsunlocked), std::to_string(kFirstlevels)))
    store.setInt(Totallevelsunlocked, kFirstlevels);
  if (Needsfirstvalue(Totalcashavailable, store.readInt(Totalcashavailable), std::to_string(kFirstcash)))
    store.setInt(Totalcashavailable, kFirstcash);
  if (Needsfirstvalue(Totalupgradeunlocked, store.readString(Totalupgradeunlocked), kFirstsuits))
    store.setString(Totalupgradeunlocked, kFirstsuits);
  // The suit string grew from 5 to 15 suits; an old store keeps its first five characters.
  const auto extended = store.readString(Upgradesextended);  // its presence is what counts
  // A failed read of the marker is logged, then leaves by the next line like a marker that exists.
  // A marker of the wrong kind also counts as extended: appending again would turn 15 characters
  // into 25.
  if (extended.failed()) Logskipped(Upgradesextended, true, {}, "extending the suits");
  if (extended.state != eng::ReadState::Absent) return;
  const auto suits = store.readString(Totalupgradeunlocked);
  if (!suits.found()) return;  // not written above: the next call extends it
  // Both values go in one transaction so a kill between them cannot extend the string twice.
  store.setMany({{Upgradesextended, std::string("true")}, {Totalupgradeunlocked, suits.value + kSuitsextension}});
}

void Menupage::Addcash(int amount) {
  const auto writes = cashWrites(amount);
  if (!writes.empty()) eng::Store::current().setMany(writes);
}

void Menupage::Openlevelafter(int level) {
  const auto writes = unlockWrites(level);
  if (!writes.empty()) eng::Store::current().setMany(writes);
}

// Builds the write without committing it. With 1000 stored and an amount of 250 the list holds the
// new total 1250, not the difference, so it should be committed before the total changes again.
std::vector<eng::StoreWrite> Menupage::cashWrites(int amount) {
  const auto coins = eng::Store::current().readInt(Totalcashavailable);
  if (!Writable(Totalcashavailable, coins, "adding coins")) return {};
  return {{Totalcashavailable, Saturatedsum(coins.value, amount)}};
}

std::vector<eng::StoreWrite> Menupage::unlockWrites(int level) {
  const auto open = eng::Store::current().readInt(Totallevelsunlocked);
  if (!Writable(Totallevelsunlocked, open, "opening the next level")) return {};
  // Replaying an earlier level opens nothing: with 5 open, level 4 gives no write and level 5
  // gives 6. A level above the count still raises it by one only, so level 9 gives 6 as well.
  if (level < open.value) return {};
  return {{Totallevelsunlocked, Saturatedsum(open.value, 1)}};
}

// Adds in 64 bits because int overflow is undefined behaviour: 2147483647 + 1 stays at 2147483647.
int Menupage::Saturatedsum(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// `stored` matters only for a value of the wrong kind; after a failed read it is ignored and may
// be empty.
void Menupage::Logskipped(const std::string& key, bool failed, const std::string& stored, const char* step) {
  const std::string why = failed ? "cannot be read now" : "holds " + stored + ", not a value of its kind";
  eng::Log::error("-------- saved \"" + key + "\" " + why + ": " + step + " skipped");
}

// The inner max keeps the upper bound at 1 or more, as std::clamp needs bounds in order. With 20
// levels a count of 21 gives 20 and a count of 0 gives 1; a levelCount of 0 also gives 1.
int Menupage::Defaultlevel(int unlocked, int levelCount) {
  return std::clamp(unlocked, 1, std::max(1, levelCount));
}

void Menupage::onCreate() {
  world().setTimeScale(1);
  Obj = this;
  Initializedatanow();
  eng::Log::info("str " + std::to_string(eng::Store::current().getInt(Totallevelsunlocked)));
  if (Storenote) Storenote->setActive(eng::Store::standingIn());
  Initialpos = transform().localPosition();
  // The halves get opposite hidden offsets, so they part in opposite directions and meet again at
  // 0. The parts must be set before placeHidden can place them.
  slide_.setParts({{_set1, 0, -SlidingPage::kHiddenY}, {_set2, 0, SlidingPage::kHiddenY}});
  slide_.placeHidden();
}

void Menupage::onDestroy() {
  // Clears the pointer only while it still names this page, so destroying an older menu does not
  // drop a newer one.
  if (Obj.get() == this) Obj.reset();
}

void Menupage::onStart() {
  Levelselected = Defaultlevel(eng::Store::current().getInt(Totallevelsunlocked), Levelcount);
  if (Islevelcomplete) {
    // Used up here, so the next ordinary start of the menu does not open the level selection
    // again.
    Islevelcomplete = false;
    invoke("Levelsopen", 0.5f);
    Slideframes(0.5f);
  } else {
    // The menu starts to slide in at 1.75 s; the frames follow at 2 s and finish at 2.25 s. After
    // a completed level the level selection and the frames both start at 0.5 s.
    invoke("Menuup", 1.75f);
    Slideframes(2);
  }
  if (AdManager::instance) AdManager::instance->RunActions(PageType::Menu, Levelselected, 0);
}

void Menupage::Slideframes(float delay) {
  if (_Frame1) eng::Tween::moveLocalY(*_Frame1, -325, 0.25f).delay(delay).ease(eng::Ease::Linear);
  if (_Frame2) eng::Tween::moveLocalY(*_Frame2, 325, 0.25f).delay(delay).ease(eng::Ease::Linear);
}

bool Menupage::Pageclosing() const {
  return slide_.closing() || closing<Levelselection>(_Levelsobj) ||
         closing<Upgradepage>(_Upgradeobj) || closing<Settingspage>(_Settingsobj);
}

void Menupage::Clicksound() {
  if (_Soundmanager) _Soundmanager->Clicksound();
}

// Also run by name from onStart after a completed level. A press while a page is closing is
// dropped, not queued.
void Menupage::Levelsopen() {
  if (Pageclosing()) return;
  Menudown();
  if (_Levelsobj) {
    _Levelsobj->setActive(true);
    if (auto* page = _Levelsobj->getComponent<Levelselection>()) page->Levelsopen();
  }
  Clicksound();
  if (_Soundmanager) _Soundmanager->Fadeinsound();
}

void Menupage::Showupgradenow() {
  if (Pageclosing()) return;
  if (_Upgradeobj) {
    _Upgradeobj->setActive(true);
    if (auto* page = _Upgradeobj->getComponent<Upgradepage>()) page->Upgradeopen();
  }
  if (Menucamfollow::Obj) Menucamfollow::Obj->Moveupgradepos();
  // The menu vanishes at once here instead of sliding out, so the end state of a slide-out is set
  // by hand. A switch-off left pending could hide the menu after the player has come back to it.
  slide_.markHidden();
  cancelInvoke(SlidingPage::kSwitchOff);
  gameObject().setActive(false);
  Clicksound();
}

void Menupage::Settingsopen() {
  if (Pageclosing()) return;
  if (_Settingsobj) {
    _Settingsobj->setActive(true);
    if (auto* page = _Settingsobj->getComponent<Settingspage>()) page->Settingsopen();
  }
  Menudown();
  Clicksound();
}

void Menupage::Moregamesopen() {
  if (AdManager::instance) AdManager::instance->ShowMoreGames();
}

// The games service's screens, or its sign-in while nobody is signed in.
void Menupage::Showleaderboards() {
  if (AdManager::instance) AdManager::instance->ShowLeaderBoards();
}
void Menupage::Showachievements() {
  if (AdManager::instance) AdManager::instance->ShowAchievements();
}

void Menupage::Menuup() {
  // Coming back within the slide-out must not let the pending switch-off hide the menu.
  slide_.slideIn();
  // Needed after Showupgradenow or Disableit, which leave the object inactive.
  gameObject().setActive(true);
  if (_Soundmanager) _Soundmanager->Fadeoutsound();
  // An absent key reads as "false" and leaves the button as it is.
  if (_Ratebtn && eng::Store::current().getString("IsRated", "false") == "true") _Ratebtn->setActive(false);
}

void Menupage::Menudown() { slide_.slideOut(); }

// The slider is marked hidden together with the switch-off, so its state agrees with the inactive
// page when Menuup next runs.
void Menupage::Disableit() {
  slide_.markHidden();
  gameObject().setActive(false);
}

void Menupage::onFrame() {
  // Keyboard: Return or Space plays (opens the level selection), S opens the settings.
  auto* input = slide_.keys();
  if (!input) return;
  // The else lets one frame open one page at most: Return or Space wins over S.
  if (input->getKeyDown(eng::Key::Return) || input->getKeyDown(eng::Key::Space)) Levelsopen();
  else if (input->getKeyDown(eng::Key::S)) Settingsopen();
}

// onStart schedules "Levelsopen" and "Menuup" by these strings, so renaming either op needs the
// same change there.
WS_REGISTER(Menupage) {
  t.field("_Levelsobj", &Menupage::_Levelsobj)
      .field("_Settingsobj", &Menupage::_Settingsobj)
      .field("_Upgradeobj", &Menupage::_Upgradeobj)
      .field("_set1", &Menupage::_set1)
      .field("_set2", &Menupage::_set2)
      .field("_Frame1", &Menupage::_Frame1)
      .field("_Frame2", &Menupage::_Frame2)
      .field("_Ratebtn", &Menupage::_Ratebtn)
      .field("_Soundmanager", &Menupage::_Soundmanager)
      .field("Storenote", &Menupage::Storenote)
      .field("Levelcount", &Menupage::Levelcount)
      .op("Levelsopen", &Menupage::Levelsopen)
      .op("Showupgradenow", &Menupage::Showupgradenow)
      .op("Settingsopen", &Menupage::Settingsopen)
      .op("Moregamesopen", &Menupage::Moregamesopen)
      .op("Showleaderboards", &Menupage::Showleaderboards)
      .op("Showachievements", &Menupage::Showachievements)
      .op("Menuup", &Menupage::Menuup)
      .op("Menudown", &Menupage::Menudown)
      .op("Disableit", &Menupage::Disableit);
}

}  // namespace game
