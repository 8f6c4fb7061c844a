/*
 * Takes a snapshot of the current attempt from static values, the store and whichever ending panel
 * is visible, and formats it as one line of text.
 */
#include "game/level/LevelOutcome.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "game/frontend/Menupage.h"
#include "game/level/Levelcomplete.h"
#include "game/level/UIcontrol.h"

namespace game {

LevelOutcome LevelOutcome::read(const eng::World&) {
  LevelOutcome o;
  // Level, time and coins are filled before the check for `UIcontrol`, so they are reported even
  // without one, with the kind left at Running.
  o.level = Menupage::Levelselected;
  o.time = UIcontrol::_Finishedtime;
  o.coins = eng::Store::current().getInt(Menupage::Totalcashavailable);
  UIcontrol* ui = UIcontrol::obj.get();
  if (!ui) return o;
  auto shown = [](const eng::Ref<eng::GameObject>& g) { return g && g->activeInHierarchy(); };
  // The first visible panel decides: complete wins over fail, and fail over the video offer. Stars
  // stay 0 for the other outcomes.
  if (shown(ui->Levelcompleteset)) {
    o.kind = Kind::Complete;
    if (auto* lc = ui->Levelcompleteset->getComponent<Levelcomplete>()) o.stars = lc->starcount;
  } else if (shown(ui->Levelfailset)) {
    o.kind = Kind::Fail;
  } else if (shown(ui->_watchvideoset)) {
    o.kind = Kind::Offer;
  }
  return o;
}

const char* LevelOutcome::name(Kind k) {
  switch (k) {
    case Kind::Complete: return "complete";
    case Kind::Fail: return "fail";
    case Kind::Offer: return "offer";
    case Kind::Running: break;
  }
  return "running";
}

std::string LevelOutcome::line() const {
  char buf[160];
  std::snprintf(buf, sizeof buf, "result: level=%d outcome=%s stars=%d time=%.2f coins=%d", level,
                name(kind), stars, static_cast<double>(time), coins);
  return buf;
}

}  // namespace game
