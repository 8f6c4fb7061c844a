#pragma once
// The tutorial of levels 1 and 2. Level 1 teaches the joystick, the booster, the checkpoint
// rings and the route; level 2 the stunt. It freezes the game (time scale 0) while a prompt
// waits for the player, and moves on when the joystick, the boost button or the stunt button
// reports its first use. Hooks elsewhere reach it through `obj` and skip it while the level has
// none.
//
// Contract names (scene files, stored data): class `Helpscript`; fields `Levelnumber`, `Helpcount`,
// `_Virtualjoystickimg`, `_boostimg`, `_stuntbtn`, `Pausebtn`, `Level1set`, `Level2set`,
// `Level1popups`, `Level2popups`; class-wide `obj`; operations `Showlevel1help`, `Showlevel2help`,
// `Showsetpopups`, `Hideall`, `Enablejoystick`, `Enableboostnow`, `Enablecheckpointnow`,
// `Enableroute`, `Showstunttext`, `Disablestunttext`, `Showstuntprompt`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

namespace game {

class Helpscript : public eng::Component {
  WS_COMPONENT(Helpscript)
 public:
  static eng::Ref<Helpscript> obj;
  int Levelnumber = 1;  // 1 or 2
  int Helpcount = 0;    // 0 start, 1 after the first trigger event, 2 done
  eng::Ref<eng::Image> _Virtualjoystickimg;
  eng::Ref<eng::Button> _boostimg;
  eng::Ref<eng::Button> _stuntbtn;
  eng::Ref<eng::Button> Pausebtn;
  eng::Ref<eng::GameObject> Level1set;
  eng::Ref<eng::GameObject> Level2set;
  std::vector<eng::Ref<eng::GameObject>> Level1popups;
  std::vector<eng::Ref<eng::GameObject>> Level2popups;

  // Steps; every delay is a delayed call by name on the scaled clock.
  void Showlevel1help(int n);
  void Showlevel2help(int n);
  void Showsetpopups(int index);
  void Hideall();
  void Enablejoystick();
  void Enableboostnow();
  void Enablecheckpointnow();
  void Enableroute();
  void Showstunttext();
  void Disablestunttext();
  // Level 2's freeze at the first stunt ring as a step without an argument, so that it can be
  // tried again by a delayed call.
  void Showstuntprompt();

  // The events the lessons wait for, reported by the joystick, the crash sensor and the HUD.
  // Each moves `Helpcount` on only at its own step of its own level; at any other moment it
  // changes nothing, so a second drag, boost or stunt leaves the finished tutorial alone.
  void joystickDragged();  // level 1: 0 -> 1
  void boostPressed();     // level 1: 1 -> 2
  void stuntRingPassed();  // level 2: 0 -> 1
  void stuntPressed();     // level 2: 1 -> 2
  // Level 1's first lesson waits for the joystick.
  bool waitsForJoystick() const { return Helpcount == 0 && Levelnumber == 1; }

  // Whether prompt `index` of `level` shows now (what a player sees on the screen).
  bool Promptshown(int level, int index) const;
  // A freeze is answerable: the flyer flies in its wing suit with the controls shown.
  static bool Flyingwithcontrols();

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  static constexpr float kRetrySeconds = 1;

  bool Takehudobjects();
  void Takepopups(const eng::Ref<eng::GameObject>& set, int count,
                  std::vector<eng::Ref<eng::GameObject>>& out);
  std::vector<eng::Ref<eng::GameObject>>* Currentpopups();
  void Setjoystickinput(bool on);
  void Freeze();
  void Unfreeze();
  void Openstuntwindow();

  bool frozen_ = false;  // this tutorial set the time scale to 0 and has not set it back
};

}  // namespace game
