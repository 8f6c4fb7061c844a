/*
 * Lets the player browse suits, buy one and start the selected level in it. _count is the suit on
 * display: the browse methods change it, and Checkcharnow then redraws buttons, price, picture,
 * wings and materials from it. Ownership and coins are read from the store, so a purchase or
 * unlock writes there first and redraws afterwards. Starting a level leaves a load operation in
 * levelLoad_, which onFrame watches and which blocks the keys until it is done.
 */
#include "game/frontend/Upgradepage.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/Levelselection.h"
#include "game/frontend/Menucamfollow.h"
#include "game/frontend/Menupage.h"
#include "game/frontend/Soundmanager.h"
#include "game/level/UIcontrol.h"
#include "game/promotion/AdManager.h"

namespace game {

eng::Ref<Upgradepage> Upgradepage::Obj;

void Upgradepage::onCreate() { Obj = this; }

void Upgradepage::onDestroy() {
  if (Obj.get() == this) Obj.reset();
}

void Upgradepage::onStart() {
  _count = 0;
  Checkcharnow();
  // Must be read before placeHidden moves the object, or the shown place would equal the hidden
  // one.
  Initialpos = transform().localPosition();
  slide_.setParts({{&gameObject(), Initialpos.x, SlidingPage::kHiddenX}});
  slide_.placeHidden();
  // Upgradeopen only starts the slide and makes no setActive call of its own, so its caller has to
  // see that the object is active.
  gameObject().setActive(false);
}

int Upgradepage::Price(int index) const {
  if (index < 0 || index >= static_cast<int>(Totalcosttexts.size())) return 0;
  return Totalcosttexts[static_cast<size_t>(index)];
}

std::string Upgradepage::Paddedsuits(std::string s, int index) const {
  // The string only grows and is never cut. With 6 suits, "10" and index 3 give "100000"; index 7
  // would give 8 characters.
  const size_t wanted = static_cast<size_t>(std::max(Suitcount(), index + 1));
  if (s.size() < wanted) s.resize(wanted, '0');
  return s;
}

int Upgradepage::Getindexvalue(int index) const {
  if (index == 0) return 1;  // the starting suit is always the player's
  std::string s = eng::Store::current().getString(Menupage::Totalupgradeunlocked);
  // A saved string too short for this suit means not owned: "11" with index 4 gives 0.
  if (index < 0 || index >= static_cast<int>(s.size())) return 0;
  return s[static_cast<size_t>(index)] == '1' ? 1 : 0;
}

void Upgradepage::Unlockcharnow(int Numebertounlock) {
  // A negative number would become a huge position once cast to size_t.
  if (Numebertounlock < 0) return;
  auto& store = eng::Store::current();
  // Read together with its status, which getString does not give, so that Writable can refuse and
  // leave the saved string untouched.
  const auto saved = store.readString(Menupage::Totalupgradeunlocked);
  if (!Menupage::Writable(Menupage::Totalupgradeunlocked, saved, "unlocking a suit")) return;
  std::string s = Paddedsuits(saved.value, Numebertounlock);
  s[static_cast<size_t>(Numebertounlock)] = '1';
  store.setString(Menupage::Totalupgradeunlocked, s);
}

void Upgradepage::Showavailabletext() {
  if (_Availablecosttext)
    _Availablecosttext->text =
        std::to_string(eng::Store::current().getInt(Menupage::Totalcashavailable)) + " +";
}

// Redraws the page for the suit in _count. Call it after each change of _count or of the saved
// suits, since nothing else refreshes the buttons and the price.
void Upgradepage::Checkcharnow() {
  SlidingPage::show(Buybtn, false);
  SlidingPage::show(_Costbar, true);
  SlidingPage::show(tryFreeButton, false);  // trying a suit for free has no action yet
  tryfreePlayerNumber = _count;
  if (Getindexvalue(_count) == 1) {
    SlidingPage::show(Playbtn, true);
    if (_costtext) _costtext->text.clear();
    // Changes only on an owned suit, unlike tryfreePlayerNumber. With suits 0 and 2 owned,
    // browsing 0, 1, 2, 3 leaves it at 0, 0, 2, 2.
    Unlockedcharnumber = _count;
    SlidingPage::show(_Costbar, false);
  } else {
    // A suit not owned cannot be played: Buy alone.
    SlidingPage::show(Buybtn, true);
    SlidingPage::show(Playbtn, false);
    if (_costtext) _costtext->text = std::to_string(Price(_count));
  }
  if (_Upgradecharimg && _count >= 0 && _count < Suitcount())
    _Upgradecharimg->sprite = Totalupgradeimgs[static_cast<size_t>(_count)];
  // Also sets the suit's materials, as Disablewings ends in Settextures.
  Disablewings(true);
  Showavailabletext();
}

// With true, shows the current suit's wing pieces and hides the others; false does the reverse.
// Pieces are listed in pairs, so suit 2 has entries 4 and 5.
void Upgradepage::Disablewings(bool status) {
  for (auto& w : _wingobjs) SlidingPage::show(w, !status);
  for (int k : {2 * _count, 2 * _count + 1})
    if (k >= 0 && k < static_cast<int>(_wingobjs.size())) SlidingPage::show(_wingobjs[static_cast<size_t>(k)], status);
  Settextures();
}

void Upgradepage::Settextures() {
  // The suit materials are shared: the level's flyer wears what is set here.
  auto* scene = world().system<eng::RenderScene>();
  if (!scene) return;
  auto apply = [&](const std::string& name, const std::vector<eng::AssetPath>& list) {
    // An unset name or a list too short for this suit skips that one material, which keeps the
    // texture it has.
    if (name.empty() || _count < 0 || _count >= static_cast<int>(list.size())) return;
    if (eng::MaterialPtr m = scene->materials().get(name)) {
      m->setMainTexture(list[static_cast<size_t>(_count)].path);
      m->setColor(eng::Color(1, 1, 1, 1));  // the texture carries the suit's colours
    }
  };
  apply(Body1, Charactertexture1);
  apply(Body2, Chartexture2);
  apply(Bagmat, Bagtextures);
  apply(Helmetmat, Helmettextures);
}

void Upgradepage::Clicksound() {
  if (_Soundmanager) _Soundmanager->Clicksound();
}

void Upgradepage::Prevclick() {
  // Browsing stops at the first suit without wrapping, and a press there makes no click sound.
  if (_count <= 0) return;
  --_count;
  Checkcharnow();
  if (_Charanim) _Charanim->setTrigger("Stunt2");
  Clicksound();
}

void Upgradepage::Nextclick() {
  // Also covers an empty suit list: the limit is then -1, so _count stays at 0.
  if (_count >= Suitcount() - 1) return;
  ++_count;
  Checkcharnow();
  if (_Charanim) _Charanim->setTrigger("Stunt2");
  Clicksound();
}

// Buys the suit on display if it is not owned yet, both saved values may be written and the coins
// cover the price. 500 coins and a price of 300 leave 200; having exactly the price is enough.
void Upgradepage::Puchasecharnow() {
  auto& store = eng::Store::current();
  int price = Price(_count);
  const auto coins = store.readInt(Menupage::Totalcashavailable);
  const auto saved = store.readString(Menupage::Totalupgradeunlocked);
  eng::Log::info("Avalilable " + std::to_string(price) + " stored" + std::to_string(coins.value));
  if (Getindexvalue(_count) != 1 && Menupage::Writable(Menupage::Totalcashavailable, coins, "buying a suit") &&
      Menupage::Writable(Menupage::Totalupgradeunlocked, saved, "buying a suit") && coins.value >= price) {
    // Padding guarantees that position _count exists before it is set.
    std::string suits = Paddedsuits(saved.value, _count);
    suits[static_cast<size_t>(_count)] = '1';
    // Coins and suit in one commit: a kill in between can neither take the coins alone nor
    // give the suit for nothing.
    store.setMany({{Menupage::Totalcashavailable, coins.value - price},
                   {Menupage::Totalupgradeunlocked, suits}});
    // Reads the store again, which swaps Buy for Play and shows the reduced coin total.
    Checkcharnow();
  }
  Clicksound();
}

void Upgradepage::Fbshare() {
  // The share itself pays nothing here: the suit is the reward.
  if (AdManager* ads = AdManager::instance.get()) ads->FacebookShare(0);
  // Another press restarts the wait, so repeated presses do not queue several unlocks.
  cancelInvoke("Unlockcharacterforshare");
  invoke("Unlockcharacterforshare", kShareDelay);
}

void Upgradepage::Unlockcharacterforshare() {
  Unlockcharnow(_count);
  Checkcharnow();
}

void Upgradepage::Gogolevelnow(int tryFree) {
  // Play has an effect only on an owned suit; otherwise the press just clicks.
  if (Getindexvalue(_count) == 1) {
    // Level 3 gives "Level3_1".
    std::string scene = "Level" + std::to_string(Menupage::Levelselected) + "_1";
    if (!world().buildList().indexOf(scene)) {
      // Nothing would ever load: say why and leave the page as it is.
      eng::Log::error("-------- level scene '" + scene + "' is not in the build list; staying in the menu");
    } else {
      SlidingPage::show(_Loadingset, true);
      // The operation is kept so that onFrame can see how the load ends.
      levelLoad_ = world().loadScene(scene);
      // Playernumber counts from 1 while suits count from 0: suit 2 is passed on as 3.
      UIcontrol::Playernumber = (tryFree == 1 ? tryfreePlayerNumber : Unlockedcharnumber) + 1;
    }
  }
  Clicksound();
}

void Upgradepage::showlevlselectionpage() {
  if (_Levelobj) {
    _Levelobj->setActive(true);
    if (auto* page = _Levelobj->getComponent<Levelselection>()) page->Levelsopen();
  }
  if (Menucamfollow::Obj) Menucamfollow::Obj->Movenormalpos();
  Upgradeclose();
  // Back to the last owned suit that was shown. The materials are shared with the level, so a suit
  // that was only looked at must not stay on them.
  _count = Unlockedcharnumber;
  Disablewings(true);
  Checkcharnow();
  Clicksound();
}

void Upgradepage::Upgradeopen() {
  slide_.slideIn();
  if (AdManager::instance) AdManager::instance->RunActions(PageType::Upgrade, Menupage::Levelselected, 0);
}

void Upgradepage::Upgradeclose() { slide_.slideOut(); }

// Grants nothing itself; it redraws the page from the store and clicks.
void Upgradepage::watchvideonow() {
  Checkcharnow();
  Clicksound();
}

// Trying a suit for a video comes with the rewarded videos.
void Upgradepage::TryFreeClick() {}

void Upgradepage::Disableit() {
  // Clearing the shown state here as well stops the keys even when this is called without a slide
  // out first.
  slide_.markHidden();
  gameObject().setActive(false);
}

void Upgradepage::onFrame() {
  if (levelLoad_ && levelLoad_->done) {
    if (levelLoad_->failed) {
      eng::Log::error("-------- level scene '" + levelLoad_->name + "' failed to load; staying in the menu");
      SlidingPage::show(_Loadingset, false);
    }
    // Dropped after success and failure alike. After a failure this gives the keys back, so the
    // player can try again.
    levelLoad_.reset();
  }
  Keyboard();
}

void Upgradepage::Keyboard() {
  // Back returns to the level page; arrows browse, Return plays, B buys.
  if (levelLoad_) return;
  auto* input = slide_.keys();
  if (!input) return;
  // One chain, so at most one action runs per frame, and Back wins over the other keys.
  if (input->takeBackPress()) showlevlselectionpage();
  else if (input->getKeyDown(eng::Key::Left)) Prevclick();
  else if (input->getKeyDown(eng::Key::Right)) Nextclick();
  else if (input->getKeyDown(eng::Key::Return)) Gogolevelnow(0);
  else if (input->getKeyDown(eng::Key::B)) Puchasecharnow();
}

WS_REGISTER(Upgradepage) {
  // "Disableit" and "Unlockcharacterforshare" are also the names used for delayed calls, by
  // SlidingPage and Fbshare; the spellings must stay the same.
  t.field("_Upgradecharimg", &Upgradepage::_Upgradecharimg)
      .field("Totalupgradeimgs", &Upgradepage::Totalupgradeimgs)
      .field("Totalcosttexts", &Upgradepage::Totalcosttexts)
      .field("_costtext", &Upgradepage::_costtext)
      .field("_Availablecosttext", &Upgradepage::_Availablecosttext)
      .field("_Levelobj", &Upgradepage::_Levelobj)
      .field("Playbtn", &Upgradepage::Playbtn)
      .field("Buybtn", &Upgradepage::Buybtn)
      .field("_Loadingset", &Upgradepage::_Loadingset)
      .field("_Costbar", &Upgradepage::_Costbar)
      .field("_wingobjs", &Upgradepage::_wingobjs)
      .field("_Charanim", &Upgradepage::_Charanim)
      .field("_Soundmanager", &Upgradepage::_Soundmanager)
      .field("Body1", &Upgradepage::Body1)
      .field("Body2", &Upgradepage::Body2)
      .field("Bagmat", &Upgradepage::Bagmat)
      .field("Helmetmat", &Upgradepage::Helmetmat)
      .field("Bagtextures", &Upgradepage::Bagtextures)
      .field("Charactertexture1", &Upgradepage::Charactertexture1)
      .field("Chartexture2", &Upgradepage::Chartexture2)
      .field("Helmettextures", &Upgradepage::Helmettextures)
      .field("tryFreeButton", &Upgradepage::tryFreeButton)
      .op("Upgradeopen", &Upgradepage::Upgradeopen)
      .op("Upgradeclose", &Upgradepage::Upgradeclose)
      .op("showlevlselectionpage", &Upgradepage::showlevlselectionpage)
      .op("Prevclick", &Upgradepage::Prevclick)
      .op("Nextclick", &Upgradepage::Nextclick)
      .op("Puchasecharnow", &Upgradepage::Puchasecharnow)
      .op("Fbshare", &Upgradepage::Fbshare)
      .op("Gogolevelnow", &Upgradepage::Gogolevelnow)
      .op("Checkcharnow", &Upgradepage::Checkcharnow)
      .op("Disablewings", &Upgradepage::Disablewings)
      .op("Unlockcharnow", &Upgradepage::Unlockcharnow)
      .op("Showavailabletext", &Upgradepage::Showavailabletext)
      .op("Unlockcharacterforshare", &Upgradepage::Unlockcharacterforshare)
      .op("watchvideonow", &Upgradepage::watchvideonow)
      .op("TryFreeClick", &Upgradepage::TryFreeClick)
      .op("Disableit", &Upgradepage::Disableit);
}

}  // namespace game
