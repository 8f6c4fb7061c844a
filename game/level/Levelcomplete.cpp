/*
 * Rates a finished run, pays for it and fills in the result panel. Enabling the panel computes the
 * stars from the limit and time held by `UIcontrol`, then `Levelcompleteup` books the run once and
 * refreshes the texts and stars. The star count must be set before booking, because `Bookrun` also
 * passes it to the level's record. Leaving the panel goes through `UIcontrol::Gotohome`.
 */
#include "game/level/Levelcomplete.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/frontend/LevelRecords.h"
#include "game/frontend/Menupage.h"
#include "game/level/UIcontrol.h"
#include "game/promotion/AdManager.h"

namespace game {

// Compares the time left, T - F, with half and a third of the limit; both bounds are strict. With
// T = 120, finishing at 50 leaves 70 and gives 3 stars, finishing at 60 leaves exactly 60 and
// gives 2, and finishing at 80 leaves 40 and gives 1.
int Levelcomplete::Starsfor(float T, float F) {
  if (T - F > T * 0.5f) return 3;
  if (T - F > T / 3) return 2;
  return 1;
}

// Both parts are rounded down, so 125.7 seconds gives 2 minutes and 5 seconds, shown as "02:05".
std::string Levelcomplete::Formattime(float F) {
  int minutes = static_cast<int>(std::floor(F / 60));
  int seconds = static_cast<int>(std::floor(std::fmod(F, 60.0f)));
  return UIcontrol::Formatclock(minutes, seconds);
}

void Levelcomplete::onEnable() {
  const float T = UIcontrol::_Timervalue, F = UIcontrol::_Finishedtime;
  starcount = Starsfor(T, F);
  eng::Log::info(std::to_string(starcount) + std::to_string(F));
  Levelcompleteup();
}

void Levelcomplete::Levelcompleteup() {
  Menupage::Islevelcomplete = true;
  auto& store = eng::Store::current();
  if (!booked_) {
    // Coins and the next level are paid once per attempt, however often the panel shows.
    booked_ = true;
    Bookrun();
  }
  // The texts and stars are refreshed at every showing, even when the run is already booked.
  if (_Assigntime) _Assigntime->text = Formattime(UIcontrol::_Finishedtime);
  if (_Assingscore) _Assingscore->text = std::to_string(UIcontrol::_Scoretoassign);
  if (nearMissValue) nearMissValue->text = std::to_string(UIcontrol::nearMissCount);
  for (size_t i = 0; i < _TotalStars.size(); ++i) {
    eng::GameObject* star = _TotalStars[i].get();
    if (!star) continue;
    // Every star is switched off first, so one left on by the scene or an earlier showing does not
    // stay. Index i lights up when it is below `starcount`: 2 stars light indices 0 and 1.
    star->setActive(false);
    if (static_cast<int>(i) < starcount) star->setActive(true);
    eng::Tween::rotateAround(*star, eng::kForward, -360, 0.25f).delay(0.15f).ease(eng::Ease::Linear);
  }
  // Runs after the booking, so the coin total passed on is read from the store once this run's
  // writes have been tried.
  if (AdManager::instance) {
    AdManager::instance->RunActions(PageType::LC, Menupage::Levelselected,
                                    store.getInt(Menupage::Totalcashavailable));
    AdManager::instance->ShowLCMoreGames();
  }
}

void Levelcomplete::Bookrun() {
  const int level = Menupage::Levelselected;
  // Collects the unlock, the coins and the record improvements into one list, which may be empty;
  // then nothing is written.
  std::vector<eng::StoreWrite> writes = Menupage::unlockWrites(level);
  for (auto& w : Menupage::cashWrites(UIcontrol::_Scoretoassign)) writes.push_back(std::move(w));
  for (auto& w : LevelRecords::improvements(level, starcount, UIcontrol::_Finishedtime))
    writes.push_back(std::move(w));
  // One commit: a failure or a kill never leaves the next level open without its coins or record.
  if (!writes.empty() && !eng::Store::current().setMany(writes))
    eng::Log::error("level complete: the progress of this run could not be saved");
}

void Levelcomplete::Nextbtnclicked() {
  // The reference set in the scene comes first, and the class-wide one stands in when it is empty.
  // With neither, the click does nothing.
  if (UIcontrol* ui = _UIcontrol ? _UIcontrol.get() : UIcontrol::obj.get()) ui->Gotohome();
}

void Levelcomplete::Gohomenowfunc() { Nextbtnclicked(); }

void Levelcomplete::Showratepopup() {
  if (_Rateset) _Rateset->setActive(true);
}

void Levelcomplete::showPreLCScoreDouble() {
  if (timee) timee->text = Formattime(UIcontrol::_Finishedtime);
  if (doubleCoinsTxt) {
    // Built by push_back: GCC 12 warns wrongly (-Wrestrict) on short literal copies here.
    std::string coins(1, ' ');
    coins.append(std::to_string(UIcontrol::_Scoretoassign));
    doubleCoinsTxt->text = std::move(coins);
  }
  if (preLCScoreDoublePopup) preLCScoreDoublePopup->setActive(true);
}

void Levelcomplete::hidePreLCScoreDouble() {
  if (preLCScoreDoublePopup) preLCScoreDoublePopup->setActive(false);
}

WS_REGISTER(Levelcomplete) {
  t.field("_Assigntime", &Levelcomplete::_Assigntime)
      .field("_Assingscore", &Levelcomplete::_Assingscore)
      .field("_TotalStars", &Levelcomplete::_TotalStars)
      .field("_UIcontrol", &Levelcomplete::_UIcontrol)
      .field("_Rateset", &Levelcomplete::_Rateset)
      .field("preLCScoreDoublePopup", &Levelcomplete::preLCScoreDoublePopup)
      .field("doubleCoinsTxt", &Levelcomplete::doubleCoinsTxt)
      .field("timee", &Levelcomplete::timee)
      .field("nearMissValue", &Levelcomplete::nearMissValue)
      .op("Levelcompleteup", &Levelcomplete::Levelcompleteup)
      .op("Nextbtnclicked", &Levelcomplete::Nextbtnclicked)
      .op("Gohomenowfunc", &Levelcomplete::Gohomenowfunc)
      .op("Showratepopup", &Levelcomplete::Showratepopup)
      .op("showPreLCScoreDouble", &Levelcomplete::showPreLCScoreDouble)
      .op("hidePreLCScoreDouble", &Levelcomplete::hidePreLCScoreDouble);
}

}  // namespace game
