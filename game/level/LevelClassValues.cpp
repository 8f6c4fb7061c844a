/*
 * Resets the static counters, poses, times and references that outlive a single level scene.
 */
#include "game/level/LevelClassValues.h"

#include "game/level/Helpscript.h"
#include "game/level/Ingamesoundmanger.h"
#include "game/level/UIcontrol.h"
#include "game/level/Watchvideotoresume.h"

namespace game {

void resetLevelClassValues() {
  UIcontrol::Savepos = UIcontrol::Saverot = UIcontrol::Savecampos = UIcontrol::Savecamrot = eng::Vec3{0};
  UIcontrol::Targetcirclecount = UIcontrol::Targetstutncount = 0;
  UIcontrol::Collectedcirclecount = UIcontrol::Collectedstuntcount = 0;
  UIcontrol::Playernumber = UIcontrol::kStartplayernumber;
  UIcontrol::_Scoretoassign = 0;
  UIcontrol::_Timervalue = 0;
  UIcontrol::_Finishedtime = 0;
  UIcontrol::nearMissCount = 0;
  UIcontrol::obj.reset();
  // `Checktracksound` steps this number before playing, so the first track after a reset is number
  // 1, as at program start.
  Ingamesoundmanger::_Trackclipnumber = 0;
  Ingamesoundmanger::obj.reset();
  Helpscript::obj.reset();
  Watchvideotoresume::Obj.reset();
}

}  // namespace game
