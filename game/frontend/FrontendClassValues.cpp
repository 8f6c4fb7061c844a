/*
 * Puts the front end's static values back by hand, because statics outlive the world whose scripts
 * set them. A new static in one of these classes needs its own line here, or its value carries
 * over into the next run.
 */
#include "game/frontend/FrontendClassValues.h"

#include "game/frontend/Checkcash.h"
#include "game/frontend/Levelselection.h"
#include "game/frontend/Menucamfollow.h"
#include "game/frontend/Menupage.h"
#include "game/frontend/PlayerOptions.h"
#include "game/frontend/Soundmanager.h"
#include "game/frontend/Upgradepage.h"

namespace game {

void resetFrontendClassValues() {
  Menupage::Levelselected = Menupage::kStartlevelselected;
  Menupage::Islevelcomplete = false;
  Menupage::Obj.reset();
  Soundmanager::Ismute = false;
  Soundmanager::Obj.reset();
  Levelselection::Obj.reset();
  Upgradepage::Obj.reset();
  Checkcash::Obj.reset();
  Menucamfollow::Obj.reset();
  PlayerOptions::reload();  // read from the store in use at their next use
}

}  // namespace game
