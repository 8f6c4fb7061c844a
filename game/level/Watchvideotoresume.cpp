#include "game/level/Watchvideotoresume.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flight/wing.h"
#include "game/frontend/Menupage.h"
#include "game/level/UIcontrol.h"
#include "game/promotion/AdManager.h"

namespace game {

eng::Ref<Watchvideotoresume> Watchvideotoresume::Obj;

void Watchvideotoresume::onCreate() { Obj = this; }

void Watchvideotoresume::onEnable() {
  ++opening_;
  waitingForVideo_ = false;
  if (_Watchvideobtn) _Watchvideobtn->interactable = true;
  Starttimernow = true;
  Timervalue = 5;
  showCountdown();
  UIcontrol* ui = UIcontrol::obj.get();
  if (_Popuptext) _Popuptext->text = ui && ui->isTimerFinished ? "TIME UP!" : "PLAYER CRASHED!";
  if (AdManager::instance) AdManager::instance->RunActions(PageType::PreLF, Menupage::Levelselected, 0);
}

void Watchvideotoresume::onLateFrame() {
  if (!Starttimernow) return;
  Timervalue -= time().deltaTime;
  if (Countdowntimerimg) Countdowntimerimg->fillAmount = Timervalue / 5;
  showCountdown();
  if (Timervalue <= 0) {
    ShowLevelfailset();
    Starttimernow = false;
  }
}

void Watchvideotoresume::showCountdown() {
  if (!countdownText) return;
  countdownText->text = std::to_string(static_cast<int>(std::ceil(std::max(Timervalue, 0.0f))));
}

// The countdown goes on while the video is asked for: a failed or skipped video leaves the
// offer running out as before, and a success counts only while the offer is still open.
void Watchvideotoresume::Watchvideobuttonclicked() {
  if (!AdManager::instance || waitingForVideo_) return;
  waitingForVideo_ = true;
  if (_Watchvideobtn) _Watchvideobtn->interactable = false;
  const int opening = opening_;
  AdManager::instance->ShowRewardVideoWithCallback(
      *this, [this, opening](bool rewarded) { onVideoResult(rewarded, opening); });
}

void Watchvideotoresume::onVideoResult(bool rewarded, int opening) {
  if (opening != opening_) return;  // an earlier opening's video
  waitingForVideo_ = false;
  if (_Watchvideobtn) _Watchvideobtn->interactable = true;
  if (rewarded && Starttimernow && gameObject().activeInHierarchy()) Resumenow();
}

void Watchvideotoresume::Resumenow() {
  world().setTimeScale(1);
  UIcontrol* ui = UIcontrol::obj.get();
  if (ui) ui->Endingpending = false;  // the attempt goes on: the continue hands the controls back
  if (wing* w = wing::obj.get()) {
    // A continue with no time left gets the time-out's extra time, whichever ending came first.
    if (ui && ui->Timeisup()) {
      w->Flycount = 1;
      w->Resumeattempt();
      w->Disableparachute();
      ui->targetseconds = 60;
      ui->isTimerFinished = false;
      ui->Stoptimer = false;
    } else {
      w->Resumeattempt();
    }
  }
  Starttimernow = false;
  gameObject().setActive(false);
}

void Watchvideotoresume::ShowLevelfailset() {
  gameObject().setActive(false);
  if (Levelfailset) Levelfailset->setActive(true);
  world().setTimeScale(1);
}

WS_REGISTER(Watchvideotoresume) {
  t.field("Levelfailset", &Watchvideotoresume::Levelfailset)
      .field("_Popuptext", &Watchvideotoresume::_Popuptext)
      .field("Countdowntimerimg", &Watchvideotoresume::Countdowntimerimg)
      .field("_Watchvideobtn", &Watchvideotoresume::_Watchvideobtn)
      .field("countdownText", &Watchvideotoresume::countdownText)
      .op("Watchvideobuttonclicked", &Watchvideotoresume::Watchvideobuttonclicked)
      .op("Resumenow", &Watchvideotoresume::Resumenow)
      .op("ShowLevelfailset", &Watchvideotoresume::ShowLevelfailset);
}

}  // namespace game
