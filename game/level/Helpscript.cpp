#include "game/level/Helpscript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flight/Virtualjoystick.h"
#include "game/flight/wing.h"
#include "game/level/ContentIds.h"
#include "game/level/UIcontrol.h"

namespace game {

eng::Ref<Helpscript> Helpscript::obj;

namespace {

void setUsable(const eng::Ref<eng::Button>& button, bool on) {
  if (button) button->interactable = on;
}

void show(const eng::Ref<eng::GameObject>& g, bool on) {
  if (g) g->setActive(on);
}

// The component on HUD control `index`, if the control and the component are there.
template <typename T>
T* control(const UIcontrol& ui, size_t index) {
  if (index >= ui.Controls.size() || !ui.Controls[index]) return nullptr;
  return ui.Controls[index]->getComponent<T>();
}

}  // namespace

void Helpscript::onCreate() { obj = this; }

void Helpscript::onDestroy() {
  // Leaving the level while a prompt holds the game must not leave the next scene frozen.
  if (frozen_) world().setTimeScale(1);
}

void Helpscript::onStart() {
  if (Levelnumber != 1 && Levelnumber != 2) {
    // Only levels 1 and 2 have prompts; any other number would lock the stunt button for good.
    eng::Log::errorf("tutorial '", gameObject().path(), "' has Levelnumber ", Levelnumber,
                     "; only levels 1 and 2 have a tutorial, so it does nothing");
    Helpcount = 2;
    return;
  }
  if (!Takehudobjects()) {
    eng::Log::errorf("tutorial '", gameObject().path(), "' found no level HUD; it does nothing");
    Helpcount = 2;
    return;
  }
  if (Levelnumber == 1) {
    Takepopups(Level1set, 4, Level1popups);
    show(Level1set, true);
    Hideall();
    Showlevel1help(0);
    invoke("Enablejoystick", 8);
  } else {
    Takepopups(Level2set, 2, Level2popups);
    eng::Log::info("Exists... 222");
    show(Level2set, true);
    Hideall();
    Showlevel2help(0);
  }
  setUsable(Pausebtn, false);  // for the whole level: nothing else turns it back on
}

bool Helpscript::Takehudobjects() {
  UIcontrol* ui = UIcontrol::obj.get();
  if (!ui) return false;
  Level1set = ui->Level1setobj;
  Level2set = ui->Level2setobj;
  _Virtualjoystickimg = control<eng::Image>(*ui, hud::kStick);
  _boostimg = control<eng::Button>(*ui, hud::kBoost);
  Pausebtn = control<eng::Button>(*ui, hud::kPause);
  _stuntbtn = control<eng::Button>(*ui, hud::kStunt);
  return true;
}

void Helpscript::Takepopups(const eng::Ref<eng::GameObject>& set, int count,
                            std::vector<eng::Ref<eng::GameObject>>& out) {
  out.clear();
  int have = set ? set->transform().childCount() : 0;
  for (int i = 0; i < count && i < have; ++i) out.emplace_back(&set->transform().child(i)->gameObject());
  if (have < count)
    eng::Log::errorf("tutorial '", gameObject().path(), "' wants ", count, " prompts and found ", have);
}

std::vector<eng::Ref<eng::GameObject>>* Helpscript::Currentpopups() {
  if (Levelnumber == 1) return &Level1popups;
  if (Levelnumber == 2) return &Level2popups;
  return nullptr;
}

void Helpscript::Showsetpopups(int index) {
  Hideall();
  auto* list = Currentpopups();
  if (list && index >= 0 && index < static_cast<int>(list->size())) show((*list)[static_cast<size_t>(index)], true);
}

void Helpscript::Hideall() {
  if (auto* list = Currentpopups())
    for (auto& prompt : *list) show(prompt, false);
}

bool Helpscript::Promptshown(int level, int index) const {
  if (level != Levelnumber || (level != 1 && level != 2)) return false;
  const auto& list = level == 1 ? Level1popups : Level2popups;
  if (index < 0 || index >= static_cast<int>(list.size())) return false;
  const auto& prompt = list[static_cast<size_t>(index)];
  return prompt && prompt->activeInHierarchy();
}

// "Flying with the controls shown": the flyer has begun flight and is neither crashed nor
// stopped, flies in its wing suit (not under the canopy, not on the ground), the in-flight
// controls are on the screen (not hidden by the intro, a crash, the finish or a panel) and no
// level ending is on its way. Only then does a freeze leave the player something to press.
bool Helpscript::Flyingwithcontrols() {
  UIcontrol* ui = UIcontrol::obj.get();
  if (!ui || ui->Endingpending || !ui->Flightcontrolsshown()) return false;
  const wing& w = *ui->_wingobj;
  return !w.Iscrashed && w.Flycount == 1 && !w.Isground;
}

void Helpscript::Setjoystickinput(bool on) {
  if (!_Virtualjoystickimg) return;
  auto* stick = _Virtualjoystickimg->gameObject().getComponent<Virtualjoystick>();
  if (!stick) return;  // an image without a joystick: nothing to switch
  if (!on) stick->ResetJoystick();
  stick->setEnabled(on);
}

void Helpscript::Freeze() {
  world().setTimeScale(0);
  frozen_ = true;
}

void Helpscript::Unfreeze() {
  world().setTimeScale(1);
  frozen_ = false;
}

// ---------------------------------------------------------------- progress

void Helpscript::joystickDragged() {
  if (!waitsForJoystick()) return;
  Helpcount = 1;
  Showlevel1help(1);
}

void Helpscript::boostPressed() {
  if (Helpcount != 1 || Levelnumber != 1) return;
  Helpcount = 2;
  world().setTimeScale(1);
  Showlevel1help(2);
}

void Helpscript::stuntRingPassed() {
  if (Helpcount != 0 || Levelnumber != 2) return;
  Helpcount = 1;
  Showlevel2help(1);
}

void Helpscript::stuntPressed() {
  if (Helpcount != 1 || Levelnumber != 2) return;
  Helpcount = 2;
  Showlevel2help(2);
}

// ---------------------------------------------------------------- level 1

void Helpscript::Showlevel1help(int n) {
  if (n == 0) {
    Setjoystickinput(false);
    setUsable(_boostimg, false);
  } else if (n == 1) {
    Hideall();
    Unfreeze();
    setUsable(_boostimg, false);
    invoke("Enableboostnow", 2);
  } else if (n == 2) {
    Hideall();
    frozen_ = false;  // the boost button's hook has set the time scale back to 1
    invoke("Enablecheckpointnow", 2);
  }
}

void Helpscript::Enablejoystick() {
  if (Helpcount != 0) return;  // the lesson has been answered already
  if (!Flyingwithcontrols()) {
    invoke("Enablejoystick", kRetrySeconds);
    return;
  }
  Setjoystickinput(true);
  Showsetpopups(0);
  Freeze();
}

void Helpscript::Enableboostnow() {
  if (Helpcount != 1) return;
  if (!Flyingwithcontrols()) {
    invoke("Enableboostnow", kRetrySeconds);
    return;
  }
  Freeze();
  setUsable(_boostimg, true);
  Showsetpopups(1);
}

void Helpscript::Enablecheckpointnow() {
  Showsetpopups(2);
  invoke("Hideall", 2);
  invoke("Enableroute", 3);
}

void Helpscript::Enableroute() {
  Showsetpopups(3);
  invoke("Hideall", 2);
}

// ---------------------------------------------------------------- level 2

void Helpscript::Showlevel2help(int n) {
  if (n == 0) {
    setUsable(_stuntbtn, false);
    Hideall();
    invoke("Showstunttext", 7);
  } else if (n == 1) {
    if (!Flyingwithcontrols()) {
      invoke("Showstuntprompt", kRetrySeconds);
      return;
    }
    Freeze();
    setUsable(_stuntbtn, true);
    Hideall();
    Showsetpopups(1);
    Openstuntwindow();
  } else if (n == 2) {
    Unfreeze();
    Hideall();
  }
}

void Helpscript::Showstuntprompt() {
  if (Helpcount == 1) Showlevel2help(1);
}

// The stunt ring opens the stunt window; a freeze put off by a crash may come after the window
// has closed, and the prompt must still have its button to press.
void Helpscript::Openstuntwindow() {
  UIcontrol* ui = UIcontrol::obj.get();
  if (!ui || !ui->Stuntfillset || ui->Stuntfillset->activeSelf()) return;
  ui->Openstuntwindow();
}

void Helpscript::Showstunttext() {
  Showsetpopups(0);
  invoke("Disablestunttext", 4);
}

void Helpscript::Disablestunttext() { Hideall(); }

WS_REGISTER(Helpscript) {
  t.field("Levelnumber", &Helpscript::Levelnumber)
      .field("Helpcount", &Helpscript::Helpcount)
      .field("_Virtualjoystickimg", &Helpscript::_Virtualjoystickimg)
      .field("_boostimg", &Helpscript::_boostimg)
      .field("_stuntbtn", &Helpscript::_stuntbtn)
      .field("Pausebtn", &Helpscript::Pausebtn)
      .field("Level1set", &Helpscript::Level1set)
      .field("Level2set", &Helpscript::Level2set)
      .field("Level1popups", &Helpscript::Level1popups)
      .field("Level2popups", &Helpscript::Level2popups)
      .op("Showlevel1help", &Helpscript::Showlevel1help)
      .op("Showlevel2help", &Helpscript::Showlevel2help)
      .op("Showsetpopups", &Helpscript::Showsetpopups)
      .op("Hideall", &Helpscript::Hideall)
      .op("Enablejoystick", &Helpscript::Enablejoystick)
      .op("Enableboostnow", &Helpscript::Enableboostnow)
      .op("Enablecheckpointnow", &Helpscript::Enablecheckpointnow)
      .op("Enableroute", &Helpscript::Enableroute)
      .op("Showstunttext", &Helpscript::Showstunttext)
      .op("Disablestunttext", &Helpscript::Disablestunttext)
      .op("Showstuntprompt", &Helpscript::Showstuntprompt);
}

}  // namespace game
