/*
 * Silences the level when the fail panel is enabled, plays the ending sound, stops the clock and
 * reports the failed level to the ad manager.
 */
#include "game/level/Levelfail.h"

#include "game/flight/wing.h"
#include "game/frontend/Menupage.h"
#include "game/level/Ingamesoundmanger.h"
#include "game/level/UIcontrol.h"
#include "game/promotion/AdManager.h"

namespace game {

void Levelfail::onEnable() { Levelfailup(); }

void Levelfail::Levelfailup() {
  if (wing::obj) {
    if (auto* sound = Ingamesoundmanger::obj.get()) {
      sound->Stopbgsound();
      sound->Stopplayersound();
      // `Completesound` plays `Endclip`, the same clip as `Failsound`, on a channel that the two
      // stops leave alone.
      sound->Completesound();
    }
    if (UIcontrol::obj) UIcontrol::obj->Stoptimer = true;
  }
  if (AdManager::instance) AdManager::instance->RunActions(PageType::LF, Menupage::Levelselected, 0);
}

WS_REGISTER(Levelfail) { t.op("Levelfailup", &Levelfail::Levelfailup); }

}  // namespace game
