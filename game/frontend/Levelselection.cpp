/*
 * Builds parallel lists from the level entries, where index i stands for level i + 1, and
 * refreshes locks and records from the store whenever the page opens. Levelsopen and Levelsclose
 * pair the page's slide with the fade of the dimming screen, whose opacity passes through
 * Callback. Selectnow and Showmenupage are the two ways out: each closes this page and opens the
 * next one. Levelsunlocked is the count read at the last refresh, and Selectnow judges a pick by
 * it.
 */
#include "game/frontend/Levelselection.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/frontend/LevelRecords.h"
#include "game/frontend/Menucamfollow.h"
#include "game/frontend/Menupage.h"
#include "game/frontend/Soundmanager.h"
#include "game/frontend/Upgradepage.h"
#include "game/level/Levelcomplete.h"
#include "game/promotion/AdManager.h"

namespace game {

eng::Ref<Levelselection> Levelselection::Obj;

namespace {

eng::GameObject* childNamed(eng::GameObject& entry, const char* name) {
  // The parent check accepts only a direct child, so a match found deeper in the hierarchy is not
  // mistaken for the entry's own part.
  eng::Transform* t = entry.transform().find(name);
  return t && t->parent() == &entry.transform() ? &t->gameObject() : nullptr;
}

}  // namespace

void Levelselection::onCreate() {
  Obj = this;
  // The order matters: Checklevelsnow walks the lists that Collectentries fills, and the resting
  // position has to be read before placeHidden moves the page away.
  Collectentries();
  Checklevelsnow();
  Initialpos = transform().localPosition();
  slide_.setParts({{&gameObject(), Initialpos.x, SlidingPage::kHiddenX}});
  slide_.placeHidden();
}

void Levelselection::Collectentries() {
  size_t n = Parentobj ? Parentobj->transform().children().size() : 0;
  // Every list gets the same length, with empty references where an entry lacks a part. One index
  // is therefore valid in all of them, and users test the reference rather than the size.
  Alllevels.assign(n, {});
  Alllocks.assign(n, {});
  Allselectbtns.assign(n, {});
  Allleveltexts.assign(n, {});
  Alllevelimgs.assign(n, {});
  records.assign(n, {});
  for (size_t i = 0; i < n; ++i) {
    eng::GameObject& entry = Parentobj->transform().children()[i]->gameObject();
    Alllevels[i] = &entry;
    if (auto* lock = childNamed(entry, "Lock")) Alllocks[i] = lock;
    if (auto* marker = childNamed(entry, "Selectbtn")) Allselectbtns[i] = marker;
    if (auto* record = childNamed(entry, "Record")) records[i] = record;
    if (auto* img = childNamed(entry, "Levelimg")) Alllevelimgs[i] = img->getComponent<eng::Image>();
    if (auto* caption = childNamed(entry, "Leveltext")) {
      Allleveltexts[i] = caption->getComponent<eng::Text>();
      if (Allleveltexts[i]) Allleveltexts[i]->text = "LEVEL " + std::to_string(i + 1);
    }
  }
}

void Levelselection::onStart() {
  if (Levelscreenobj) {
    // The screen's own colour is kept in Alpha and only its opacity is changed, so the tint set in
    // the scene survives every later fade.
    Alpha = Levelscreenobj->color;
    Alpha.a = 0;
    Levelscreenobj->color = Alpha;
  }
  gameObject().setActive(false);
}

void Levelselection::onDestroy() {
  if (Obj.get() == this) Obj.reset();
}

int Levelselection::Openlevels() {
  return std::max(1, eng::Store::current().getInt(Menupage::Totallevelsunlocked));
}

void Levelselection::Checklevelsnow() {
  Levelsunlocked = Openlevels();
  for (size_t i = 0; i < Alllevels.size(); ++i) {
    if (!Alllevels[i]) continue;
    auto* button = Alllevels[i]->getComponent<eng::Button>();
    if (button) {
      // Each entry with a button is first put in the locked look and then opened if it qualifies,
      // so repeated calls give the same result whatever was shown before.
      SlidingPage::show(Alllocks[i], true);
      SlidingPage::show(Allselectbtns[i], false);
    }
    // With 3 open levels, indices 0 to 2 pass. Buttons of locked entries are not disabled here;
    // Selectnow turns those picks down.
    if (static_cast<int>(i) + 1 <= Levelsunlocked && button) {
      button->setEnabled(true);
      SlidingPage::show(Alllocks[i], false);
    }
    showRecord(i);
  }
}

void Levelselection::showRecord(size_t index) {
  eng::GameObject* panel = index < records.size() ? records[index].get() : nullptr;
  if (!panel) return;
  const LevelRecords::Record record = LevelRecords::read(static_cast<int>(index) + 1);
  // Switched both ways, so a panel left visible in the scene disappears for a level without a
  // completion.
  panel->setActive(record.completed());
  if (!record.completed()) return;
  for (int s = 0; s < LevelRecords::kMaxStars; ++s) {
    eng::GameObject* star = childNamed(*panel, ("Star " + std::to_string(s + 1)).c_str());
    auto* image = star ? star->getComponent<eng::Image>() : nullptr;
    // A record of 2 colours "Star 1" and "Star 2" as earned and "Star 3" as missing.
    if (image) image->color = s < record.stars ? earnedStarColor : missingStarColor;
  }
  eng::GameObject* time = childNamed(*panel, "Best time");
  auto* text = time ? time->getComponent<eng::Text>() : nullptr;
  // A level can have stars but no kept time (-1), which leaves the text blank; otherwise the
  // milliseconds go back to seconds for formatting.
  if (text) text->text = record.bestTimeMs < 0 ? "" : Levelcomplete::Formattime(record.bestTimeMs / 1000.0f);
}

void Levelselection::Levelsopen() {
  slide_.slideIn();
  if (Levelscreenobj) {
    // The tween runs on the screen object rather than on this page, so the page is held by
    // reference and tested at each step.
    eng::Ref<Levelselection> self(this);
    fade_ = eng::Tween::value(Levelscreenobj->gameObject(), 0, kDim, 0.15f, [self](float v) {
              if (self) self->Callback(v);
            }).id();
  }
  Levelsunlocked = Openlevels();
  // The bar moves with progress, for example to 0.25 with 5 open levels; with fewer than 4 it
  // stays where it is.
  if (Levelsunlocked >= 4 && _Scrollbarobj)
    _Scrollbarobj->setValue(static_cast<float>(Levelsunlocked) / kScrollLevels);
  // Entries are refreshed at every opening, since the store may have changed after onCreate.
  Checklevelsnow();
  if (AdManager::instance)
    AdManager::instance->RunActions(PageType::LvlSelection, Menupage::Levelselected, 0);
}

void Levelselection::Levelsclose() {
  // A close within the opening must not let the fade carry on and undo it.
  eng::Tween::stop(world(), fade_);
  slide_.slideOut();
  // The dimming is cleared at once instead of fading, which is why the fade has to be stopped
  // first.
  Callback(0);
}

void Levelselection::Selectnow(int Levelnumber) {
  // A pick above the open count changes nothing on the page, but still plays the click sound and
  // is logged.
  if (Levelnumber <= Levelsunlocked) {
    Menupage::Levelselected = Levelnumber;
    Levelsclose();
    if (_Upgradeobj) {
      _Upgradeobj->setActive(true);
      if (auto* page = _Upgradeobj->getComponent<Upgradepage>()) page->Upgradeopen();
    }
    if (Menucamfollow::Obj) Menucamfollow::Obj->Moveupgradepos();
  }
  if (_Soundmanager) _Soundmanager->LevelClicksound();
  eng::Log::info("Level select is : " + std::to_string(Levelnumber));
}

void Levelselection::Showmenupage() {
  if (_Menuobj) {
    _Menuobj->setActive(true);
    if (auto* menu = _Menuobj->getComponent<Menupage>()) menu->Menuup();
  }
  Levelsclose();
  if (_Soundmanager) _Soundmanager->Clicksound();
}

void Levelselection::Callback(float val) {
  Alpha.a = val;
  if (Levelscreenobj) Levelscreenobj->color = Alpha;
}

void Levelselection::Disableit() {
  slide_.markHidden();
  gameObject().setActive(false);
}

void Levelselection::onFrame() {
  // Back returns to the main menu; Return picks the menu's choice (the highest open level).
  auto* input = slide_.keys();
  // A null input means the page takes no keys this frame.
  if (!input) return;
  if (input->takeBackPress()) Showmenupage();
  else if (input->getKeyDown(eng::Key::Return) || input->getKeyDown(eng::Key::Space))
    Selectnow(Menupage::Levelselected);
}

WS_REGISTER(Levelselection) {
  // The entry lists are not registered as fields because Collectentries rebuilds them from
  // Parentobj's children.
  t.field("_Menuobj", &Levelselection::_Menuobj)
      .field("Parentobj", &Levelselection::Parentobj)
      .field("_Upgradeobj", &Levelselection::_Upgradeobj)
      .field("Levelscreenobj", &Levelselection::Levelscreenobj)
      .field("_Soundmanager", &Levelselection::_Soundmanager)
      .field("_Scrollbarobj", &Levelselection::_Scrollbarobj)
      .field("earnedStarColor", &Levelselection::earnedStarColor)
      .field("missingStarColor", &Levelselection::missingStarColor)
      .op("Levelsopen", &Levelselection::Levelsopen)
      .op("Levelsclose", &Levelselection::Levelsclose)
      .op("Selectnow", &Levelselection::Selectnow)
      .op("Showmenupage", &Levelselection::Showmenupage)
      .op("Checklevelsnow", &Levelselection::Checklevelsnow)
      .op("Callback", &Levelselection::Callback)
      .op("Disableit", &Levelselection::Disableit);
}

}  // namespace game
