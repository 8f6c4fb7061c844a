/*
 * Runs a level's rules and its HUD: it picks targets, reward and time limit from the per-level
 * tables, counts the clock down and handles the buttons and keys. `onStart` sets up the attempt,
 * and `onFrame` reads the keys before it advances the clock. An ending is booked as a delayed call
 * on the flyer's first crash sensor, and `Endingpending` lets only the first one through. The
 * counters and times are static, so other classes such as `Levelcomplete` read them, and `onStart`
 * must reset them for each attempt. Pausing, the tutorial and leaving a level all work on the same
 * world time scale.
 */
#include "game/level/UIcontrol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flight/Camfollow.h"
#include "game/flight/Checkcrash.h"
#include "game/flight/FlightKeys.h"
#include "game/flight/Virtualjoystick.h"
#include "game/flight/wing.h"
#include "game/level/ContentIds.h"
#include "game/frontend/Menupage.h"
#include "game/level/Helpscript.h"
#include "game/level/Ingamesoundmanger.h"
#include "game/promotion/AdManager.h"

namespace game {

eng::Vec3 UIcontrol::Savepos{0};
eng::Vec3 UIcontrol::Saverot{0};
eng::Vec3 UIcontrol::Savecampos{0};
eng::Vec3 UIcontrol::Savecamrot{0};
int UIcontrol::Targetcirclecount = 0;
int UIcontrol::Targetstutncount = 0;
int UIcontrol::Collectedcirclecount = 0;
int UIcontrol::Collectedstuntcount = 0;
eng::Ref<UIcontrol> UIcontrol::obj;
int UIcontrol::Playernumber = kStartplayernumber;
int UIcontrol::_Scoretoassign = 0;
float UIcontrol::_Timervalue = 0;
float UIcontrol::_Finishedtime = 0;
int UIcontrol::nearMissCount = 0;

namespace {

void show(const eng::Ref<eng::GameObject>& g, bool on) {
  if (g) g->setActive(on);
}

void setText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

// The first crash sensor of the flyer, through which the level's endings run.
Checkcrash* firstSensor(const eng::Ref<wing>& w) {
  if (!w || w->Checkcrashobjs.empty() || !w->Checkcrashobjs[0]) return nullptr;
  return w->Checkcrashobjs[0]->getComponent<Checkcrash>();
}

// Levels count from 1 while the tables count from 0, so level 1 reads entry 0, and a table of 10
// entries covers levels 1 to 10.
bool inTable(const std::vector<int>& table, int level) {
  return level >= 1 && level <= static_cast<int>(table.size());
}

// A met target turns its counter green with a tick.
constexpr eng::Color kTargetMetColor{0.30f, 0.90f, 0.45f, 1};
constexpr const char* kTargetMetMark = " \u2713";

// "passed/target", never past the target: levels place spare rings.
std::string counterText(int collected, int target) {
  // With 7 rings passed of 5 asked for, this gives "5/5" and the tick. A target of 0 gives "0/0"
  // without a tick, since nothing was asked for.
  std::string s = std::to_string(std::min(collected, target)) + "/" + std::to_string(target);
  if (target > 0 && collected >= target) s += kTargetMetMark;
  return s;
}

}  // namespace

std::string UIcontrol::Formatclock(int minutes, int seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

void UIcontrol::onCreate() { obj = this; }

void UIcontrol::onDestroy() {
  if (focusSuspended_) world().setTimeScale(suspendedScale_);
}

// Reads the digits between "Level" and the next underscore, so "Level12_1" gives 12. Anything
// else, such as a missing underscore, no digits or a stray letter, gives 0, which no table accepts
// as a level.
int UIcontrol::Scenelevelnumber(const std::string& scene) {
  // "Level" + number + "_1"
  if (scene.rfind("Level", 0) != 0) return 0;
  size_t end = scene.find('_', 5);
  if (end == std::string::npos || end == 5) return 0;
  int n = 0;
  for (size_t i = 5; i < end; ++i) {
    // The bound on `n` stops long digit runs before the multiplication below could overflow an
    // int.
    if (scene[i] < '0' || scene[i] > '9' || n > 100000) return 0;
    n = n * 10 + (scene[i] - '0');
  }
  return n;
}

// All four tables must cover the level, because `onStart` reads the same index from each of them
// without a further check.
bool UIcontrol::Tablesfor(int level) const {
  return inTable(Assigncirclecount, level) && inTable(Assignstuntcount, level) &&
         inTable(Assigntimervalues, level) && inTable(Assignscorevalues, level);
}

void UIcontrol::onStart() {
  // These are static and still hold the previous attempt's numbers when a scene loads.
  Targetstutncount = Targetcirclecount = Collectedstuntcount = Collectedcirclecount = 0;
  nearMissCount = 0;
  Levelnumber = Menupage::Levelselected;
  // The level chosen in the menu is preferred. The scene's name is the fallback, for example when
  // a scene runs with a selection that its tables do not cover.
  if (!Tablesfor(Levelnumber)) {
    int fromScene = Scenelevelnumber(world().activeSceneName());
    eng::Log::errorf("level ", Levelnumber, " is outside the per-level tables of '", gameObject().path(),
                     "'; using level ", fromScene, " from the scene's name");
    Levelnumber = fromScene;
  }
  // Checked again because the fallback can fail too: a name that cannot be read gives 0. The
  // attempt then ends at once and no table is read.
  Tablesvalid = Tablesfor(Levelnumber);
  if (!Tablesvalid) {
    eng::Log::errorf("level ", Levelnumber, " has no entry in every per-level table of '",
                     gameObject().path(), "' (Assigncirclecount, Assignstuntcount, Assigntimervalues, "
                     "Assignscorevalues); the level cannot be played");
    Endunplayable();
    return;
  }
  size_t i = static_cast<size_t>(Levelnumber - 1);
  Targetcirclecount = Assigncirclecount[i];
  Targetstutncount = Assignstuntcount[i];
  _Scoretoassign = Assignscorevalues[i];
  // Must come before `Showtagettext`, which may recolour the counters; otherwise the green of a
  // met target could be remembered as the normal colour.
  rememberCounterColors();
  Showtagettext();
  _Finishedtime = 0;
  // The same limit is kept in two floats: `targetseconds` runs down, while `_Timervalue` stays
  // whole for the star rating.
  Timeseconds = Assigntimervalues[i];
  targetseconds = static_cast<float>(Timeseconds);
  _Timervalue = static_cast<float>(Timeseconds);
  show(Levelcompleteset, false);
  show(Levelfailset, false);
  show(_Loadingset, false);
  show(_Targetboard, false);
  show(_Savepointreachedboard, false);
  setText(Assigntargetcheckpoints, "RINGS : " + std::to_string(Targetcirclecount));
  setText(Assigntargetstuts, "STUNTS : " + std::to_string(Targetstutncount));
  hideZeroTargets();
  if (AdManager::instance) AdManager::instance->RunActions(PageType::InGame, Levelnumber, 0);
  // The target board opens ten seconds into the level and closes itself two seconds later.
  invoke("EnableTargetboard", 10);
}

void UIcontrol::Endunplayable() {
  // Nothing an earlier level left is paid, no clock runs and nothing else ends the attempt.
  _Scoretoassign = 0;
  _Timervalue = 0;
  _Finishedtime = 0;
  Stoptimer = true;
  // With this set, `Timeout` and `Scheduleending` return early, so no second ending can be booked
  // over the fail panel.
  Endingpending = true;
  // Shown once every script of the scene has started, so the panel's silencing comes last.
  invoke("Showlevelfailpanel", 0);
}

void UIcontrol::Showlevelfailpanel() { show(Levelfailset, true); }

void UIcontrol::onFrame() {
  // Both keys are read before the `Stoptimer` check, so they still answer after the clock has
  // stopped.
  Boostkey();
  Pausekey();
  if (Stoptimer) return;
  Countdown(time().deltaTime);
}

// The B key is the boost button's key: it acts only when the button could be pressed, and it
// is read every frame, so it also answers a prompt while the game is frozen.
void UIcontrol::Boostkey() {
  auto* input = world().system<eng::InputSystem>();
  if (!input || !input->keyDownThisFrame(FlightKeys::kBoost)) return;
  if (Flightcontrolsshown() && Controlusable(hud::kBoost)) Boostnow();
}

void UIcontrol::Pausekey() {
  auto* input = world().system<eng::InputSystem>();
  if (!input || input->pageKeysHeld() || !input->keyDownThisFrame(FlightKeys::kPause)) return;
  // While paused, the key resumes, unless the exit question is open on top; that has to be closed
  // first. This case is tested first because pausing hides the controls, so `Flightcontrolsshown`
  // is false by then.
  if (_Pauseset && _Pauseset->activeSelf()) {
    if (!(_Exitset && _Exitset->activeSelf())) Resumenow();
  } else if (Flightcontrolsshown() && Controlusable(hud::kPause)) {
    Pausenow();
  }
}

// A control is usable only if it exists, is visible together with its parents and carries a button
// that accepts presses. A missing entry counts as not usable.
bool UIcontrol::Controlusable(size_t index) const {
  if (index >= Controls.size() || !Controls[index] || !Controls[index]->activeInHierarchy()) return false;
  auto* button = Controls[index]->getComponent<eng::Button>();
  return button && button->isInteractable();
}

void UIcontrol::Countdown(float dt) {
  targetseconds -= dt;
  // Rounding up keeps a started second on the clock: 59.2 seconds left shows as 60, which splits
  // into 1 and 0 and reads "01:00". The display reaches 00:00 only when the time is really up.
  roundedRestSeconds = static_cast<int>(std::ceil(targetseconds));
  bool timeUp = targetseconds <= 0;  // a long frame may jump past zero
  if (timeUp) {
    // The clock shows 00:00 when the time has run out, not the last second left.
    targetseconds = 0;
    roundedRestSeconds = 0;
  }
  displayMinutes = std::abs(roundedRestSeconds / 60);
  displaySeconds = std::abs(roundedRestSeconds % 60);
  if (targetseconds >= 0) text = Formatclock(displayMinutes, displaySeconds);
  setText(_Timertext, text);
  // Adds the whole frame, even the last one, so the counted time can end slightly above the limit.
  _Finishedtime += dt;
  if (timeUp) Timeout();
}

void UIcontrol::Timeout() {
  eng::Log::info("Stoptimer");
  // Stops the clock before anything else, so `onFrame` cannot run this again in the next frame,
  // even if the method returns early below.
  Stoptimer = true;
  // A crash or a confirmed exit already ends this attempt, and it ends as that ending said.
  if (Endingpending) return;
  isTimerFinished = true;
  Checkcrash* sensor = firstSensor(_wingobj);
  // Without a sensor there is nothing to carry the ending, so `Endingpending` stays false.
  if (!sensor) return;
  sensor->Showfinishanim();
  Endingpending = true;
  sensor->invoke("Showlevelfail", 2);
}

// Books the complete or fail ending two seconds ahead. The first caller wins: a later crash,
// finish or exit is ignored while `Endingpending` is set. The flag is raised only once a sensor is
// found, so it never stands for an ending that was not booked.
void UIcontrol::Scheduleending(bool complete) {
  if (Endingpending) return;
  Checkcrash* sensor = firstSensor(_wingobj);
  if (!sensor) return;
  Endingpending = true;
  sensor->invoke(complete ? "Showlevelcomplete" : "Showlevelfail", 2);
}

void UIcontrol::Showtagettext() {
  showCounter(Showcheckpointtarget, Collectedcirclecount, Targetcirclecount, ringColor_);
  showCounter(Showstunttarget, Collectedstuntcount, Targetstutncount, stuntColor_);
}

void UIcontrol::showCounter(const eng::Ref<eng::Text>& t, int collected, int target,
                            const eng::Color& normal) {
  if (!t) return;
  t->text = counterText(collected, target);
  // The colour is set on every update, so a counter goes back to its normal colour when its target
  // is not met.
  t->color = target > 0 && collected >= target ? kTargetMetColor : normal;
}

void UIcontrol::rememberCounterColors() {
  if (Showcheckpointtarget) ringColor_ = Showcheckpointtarget->color;
  if (Showstunttarget) stuntColor_ = Showstunttarget->color;
}

// A level that asks for no stunts shows no stunt counter and no stunt line on the board.
void UIcontrol::hideZeroTargets() {
  // The range check before each access lets a scene with a shorter `Controls` list go without
  // these counters.
  const std::pair<size_t, int> counters[] = {{hud::kCheckpointCounter, Targetcirclecount},
                                             {hud::kStuntCounter, Targetstutncount}};
  for (auto [index, target] : counters)
    if (index < Controls.size() && Controls[index]) Controls[index]->setActive(target > 0);
  if (Assigntargetcheckpoints) Assigntargetcheckpoints->gameObject().setActive(Targetcirclecount > 0);
  if (Assigntargetstuts) Assigntargetstuts->gameObject().setActive(Targetstutncount > 0);
}

void UIcontrol::EnabledSavepointboard() {
  show(_Savepointreachedboard, true);
  // Restarts the two seconds when another save point comes while the board is open. Reached at 0
  // and 1.5 seconds, the board closes at 3.5; without the cancel the first call would close it at
  // 2.
  cancelInvoke("Disablesavepointboard");
  invoke("Disablesavepointboard", 2);
}

void UIcontrol::Disablesavepointboard() { show(_Savepointreachedboard, false); }

void UIcontrol::flashNearMiss() {
  // Switching it off first makes a flash that is still visible go through a new activation, so
  // near misses in quick succession each show.
  show(nearMissFlash, false);
  show(nearMissFlash, true);
}

void UIcontrol::EnableTargetboard() {
  show(_Targetboard, true);
  cancelInvoke("DisableTargetboardd");
  invoke("DisableTargetboardd", 2);
}

void UIcontrol::DisableTargetboardd() { show(_Targetboard, false); }
void UIcontrol::Disablecontrols() { show(_Controlset, false); }
void UIcontrol::Enablecontrols() { show(_Controlset, true); }

void UIcontrol::Recordstartpoint(const eng::Vec3& pos, const eng::Vec3& rot, const eng::Vec3& campos,
                                 const eng::Vec3& camrot) {
  // Only the first call counts; later ones leave the recorded start pose of the flyer and camera
  // untouched.
  if (Hasstartpoint) return;
  Hasstartpoint = true;
  Startpos = pos;
  Startrot = rot;
  Startcampos = campos;
  Startcamrot = camrot;
}

// ---------------------------------------------------------------- HUD buttons

void UIcontrol::Boostnow() {
  if (_wingobj) _wingobj->Enableboosternow();
  if (Helpscript::obj) Helpscript::obj->boostPressed();
}

void UIcontrol::Parachutenow() {
  if (!_wingobj) return;
  // A nonzero `Flycount` opens the parachute. At 0 the press closes it and sets the count to 1, so
  // the next press opens it again unless other code resets the count.
  if (_wingobj->Flycount != 0) {
    _wingobj->Enableparachutenow();
  } else {
    _wingobj->Disableparachute();
    _wingobj->Flycount = 1;
  }
}

// The stunt is counted on the press itself, before the counter text is rebuilt, so the HUD shows
// the new number at once. The fill display then closes and the stunt circle takes its place.
void UIcontrol::Performstuntnow() {
  ++Collectedstuntcount;
  Showtagettext();
  if (_wingobj) _wingobj->Stuntnow();
  show(Stuntfillset, false);
  show(_Stuntcircle, true);
  if (Helpscript::obj) Helpscript::obj->stuntPressed();
}

void UIcontrol::Openstuntwindow() {
  show(Stuntfillset, true);
  // Setting the icon time to 0 and the fill to 1 lets each window start full, whatever the
  // previous one left behind.
  if (_wingobj) _wingobj->Stunticontime = 0;
  if (Stuntfillimg) Stuntfillimg->fillAmount = 1;
}

void UIcontrol::Changecamview() {
  if (!_wingobj || !_wingobj->_camfollow) return;
  Camfollow& cam = *_wingobj->_camfollow;
  eng::Transform& camT = cam.transform();
  // View 1 follows from outside, with the camera free of any parent. View 2 attaches it to the
  // flyer's first-person mount, removes the 1.5 unit lift of the inner camera object and puts the
  // goggles on. Any value other than 1 leads back to view 1.
  if (cam.Camviewvalue == 1) {
    if (_wingobj->_fpscamview) camT.setParent(&_wingobj->_fpscamview->transform());
    if (cam.Playercamobj) cam.Playercamobj->transform().setLocalPosition({0, 0, 0});
    camT.setLocalEulerAngles({270, 0, 0});
    cam.Camviewvalue = 2;
    show(Goggleset, true);
  } else {
    camT.setParent(nullptr);
    if (cam.Playercamobj) cam.Playercamobj->transform().setLocalPosition({0, 1.5f, 0});
    cam.Camviewvalue = 1;
    show(Goggleset, false);
  }
}

void UIcontrol::Pausenow() {
  world().setTimeScale(0);
  show(_Pauseset, true);
  show(_Controlset, false);
}

void UIcontrol::Resumenow() {
  world().setTimeScale(1);
  show(_Pauseset, false);
  show(_Controlset, true);
}

void UIcontrol::Pausehomeclicked() { show(_Exitset, true); }
void UIcontrol::Exitclosenow() { show(_Exitset, false); }

void UIcontrol::Exitclicked() {
  // The clock has to run again first: the ending below is a delayed call on scaled time and would
  // never come at scale 0.
  world().setTimeScale(1);
  show(_Pauseset, false);
  show(_Exitset, false);
  if (Endingpending) return;  // this attempt already ends
  if (_wingobj) {
    if (_wingobj->thisobj) _wingobj->Stopbody();
    _wingobj->Crashnow();
  }
  Scheduleending(false);
}

void UIcontrol::Leavelevel(bool toLevelSelection) {
  world().setTimeScale(1);
  show(_Loadingset, true);
  Collectedstuntcount = 0;
  Collectedcirclecount = 0;
  // Home and retry both load the Menu scene. Only the retry raises this flag, which
  // `Levelcomplete` also sets when a level is finished.
  if (toLevelSelection) Menupage::Islevelcomplete = true;
  world().loadScene("Menu");
  if (AdManager::instance) AdManager::instance->HideLCMoreGames();
}

void UIcontrol::Gotohome() { Leavelevel(false); }
void UIcontrol::Retrybuttonclicked() { Leavelevel(true); }

void UIcontrol::Resetlevl() {
  world().setTimeScale(1);
  // Drops the saved position so the reloaded scene does not see it. The counters need no reset
  // here, because `onStart` zeroes them.
  Savepos = eng::Vec3{0};
  world().loadScene(world().activeSceneIndex());
}

void UIcontrol::Showmoregames() {
  if (AdManager::instance) AdManager::instance->ShowMoreGames();
}

void UIcontrol::Changesoundtrack() {
  // `Checktracksound` moves on to the next track and replaces its own booked call, so pressing
  // this often does not stack up track changes.
  if (_wingobj && _wingobj->_Ingamsoundmanger) _wingobj->_Ingamsoundmanger->Checktracksound();
}

// ---------------------------------------------------------------- focus

bool UIcontrol::Flightcontrolsshown() const {
  // True only in active flight: the control set is visible, the flyer has started and it has not
  // been stopped.
  return _Controlset && _Controlset->activeInHierarchy() && _wingobj && _wingobj->Isstartnow &&
         !_wingobj->Isstop;
}

void UIcontrol::onFocusPause(bool paused) {
  // In flight, with the pause button usable, losing focus pauses like the button. Elsewhere
  // the world's clock simply stands still until focus returns.
  if (!paused || world().time().timeScale == 0 || !Flightcontrolsshown()) return;
  // Unlike `Controlusable`, a missing pause button does not prevent the pause here; only a button
  // that refuses presses does.
  if (Controls.size() > hud::kPause && Controls[hud::kPause]) {
    auto* button = Controls[hud::kPause]->getComponent<eng::Button>();
    if (button && !button->isInteractable()) return;
  }
  Pausenow();
}

// Scene files and delayed calls reach these members by name, so the strings passed to `invoke`
// above must match the operations listed here.
WS_REGISTER(UIcontrol) {
  t.field("Controls", &UIcontrol::Controls)
      .field("Showstunttarget", &UIcontrol::Showstunttarget)
      .field("Showcheckpointtarget", &UIcontrol::Showcheckpointtarget)
      .field("Assigntargetcheckpoints", &UIcontrol::Assigntargetcheckpoints)
      .field("Assigntargetstuts", &UIcontrol::Assigntargetstuts)
      .field("Assigncirclecount", &UIcontrol::Assigncirclecount)
      .field("Assignstuntcount", &UIcontrol::Assignstuntcount)
      .field("Assigntimervalues", &UIcontrol::Assigntimervalues)
      .field("Assignscorevalues", &UIcontrol::Assignscorevalues)
      .field("Boosterfillimg", &UIcontrol::Boosterfillimg)
      .field("Stuntfillimg", &UIcontrol::Stuntfillimg)
      .field("Stuntfillset", &UIcontrol::Stuntfillset)
      .field("Goggleset", &UIcontrol::Goggleset)
      .field("Levelcompleteset", &UIcontrol::Levelcompleteset)
      .field("Levelfailset", &UIcontrol::Levelfailset)
      .field("_Pauseset", &UIcontrol::_Pauseset)
      .field("_Controlset", &UIcontrol::_Controlset)
      .field("_Loadingset", &UIcontrol::_Loadingset)
      .field("_Exitset", &UIcontrol::_Exitset)
      .field("_watchvideoset", &UIcontrol::_watchvideoset)
      .field("_Targetboard", &UIcontrol::_Targetboard)
      .field("_Savepointreachedboard", &UIcontrol::_Savepointreachedboard)
      .field("_Checkpointparticle", &UIcontrol::_Checkpointparticle)
      .field("_Stuntcircle", &UIcontrol::_Stuntcircle)
      .field("Level1setobj", &UIcontrol::Level1setobj)
      .field("Level2setobj", &UIcontrol::Level2setobj)
      .field("_virtualjoystickobj", &UIcontrol::_virtualjoystickobj)
      .field("_Timertext", &UIcontrol::_Timertext)
      .field("nearMissFlash", &UIcontrol::nearMissFlash)
      .op("Boostnow", &UIcontrol::Boostnow)
      .op("Parachutenow", &UIcontrol::Parachutenow)
      .op("Performstuntnow", &UIcontrol::Performstuntnow)
      .op("Changecamview", &UIcontrol::Changecamview)
      .op("Pausenow", &UIcontrol::Pausenow)
      .op("Resumenow", &UIcontrol::Resumenow)
      .op("Pausehomeclicked", &UIcontrol::Pausehomeclicked)
      .op("Exitclosenow", &UIcontrol::Exitclosenow)
      .op("Exitclicked", &UIcontrol::Exitclicked)
      .op("Gotohome", &UIcontrol::Gotohome)
      .op("Retrybuttonclicked", &UIcontrol::Retrybuttonclicked)
      .op("Resetlevl", &UIcontrol::Resetlevl)
      .op("Showmoregames", &UIcontrol::Showmoregames)
      .op("Changesoundtrack", &UIcontrol::Changesoundtrack)
      .op("Showtagettext", &UIcontrol::Showtagettext)
      .op("EnabledSavepointboard", &UIcontrol::EnabledSavepointboard)
      .op("Disablesavepointboard", &UIcontrol::Disablesavepointboard)
      .op("EnableTargetboard", &UIcontrol::EnableTargetboard)
      .op("DisableTargetboardd", &UIcontrol::DisableTargetboardd)
      .op("Disablecontrols", &UIcontrol::Disablecontrols)
      .op("Enablecontrols", &UIcontrol::Enablecontrols)
      .op("Showlevelfailpanel", &UIcontrol::Showlevelfailpanel);
}

}  // namespace game
