/*
 * Flies the player through an attempt: start, wing flight, boost, stunt, parachute, crash and
 * continue. `Makeidlenow` releases the body, and from then on each physics step runs `Move`, which
 * turns the stick into heading and velocity, and `Checkanimations`, which picks the animation and
 * the dive angle for the next step. `Flycount` selects the flight mode (1 wing suit, 0 canopy),
 * while `Isstop` and `Isstuntnow` suspend the step altogether. Delayed steps are scheduled by name
 * with `invoke`, so the paths that end or restart a flight must cancel those that no longer apply.
 */
#include "game/flight/wing.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/flight/Camfollow.h"
#include "game/flight/FlightKeys.h"
#include "game/flight/FlightTuning.h"
#include "game/flight/Virtualjoystick.h"
#include "game/frontend/Menupage.h"
#include "game/level/Ingamesoundmanger.h"
#include "game/level/UIcontrol.h"

namespace game {

using eng::Tween;
using T = FlightTuning;
using eng::Vec3;

float wing::_camdownvalue = kStartcamdownvalue;
eng::Ref<wing> wing::obj;

namespace {
// The animator bools that exclude each other; `Jump` is not among them and is cleared by
// `Makeidlenow`.
const char* const kFlags[] = {"Fly", "Downlean", "Uplean", "Rightlean", "Leftlean", "Boostnow", "Continue"};
}

void wing::onCreate() { obj = this; }

// The tweens started by `Jump` move this object and must not run on after it is gone.
void wing::onDestroy() { Tween::cancel(gameObject()); }

// ---------------------------------------------------------------- animation flags

bool wing::flag(const char* param) const { return _charanim && _charanim->getBool(param); }

void wing::setFlag(const char* param, bool on) {
  if (_charanim) _charanim->setBool(param, on);
}

// Also clears `Iscontinuenow`, so `Makecontinuenow` can act again after any change of animation.
void wing::Resetall() {
  for (const char* f : kFlags) setFlag(f, false);
  Iscontinuenow = false;
}

// Clears the others first, so one flag of the list is up at a time.
void wing::raiseFlag(const char* param) {
  Resetall();
  setFlag(param, true);
}

void wing::playWind(int n) {
  if (_Ingamsoundmanger) _Ingamsoundmanger->Playersound(n);
}

// ---------------------------------------------------------------- start-up

void wing::onStart() {
  Isjoystickcontrol = true;
  auto& body = gameObject().addComponent<eng::Rigidbody>();
  body.setInterpolate(true);
  body.setFreezeRotation(true);
  // The body stays kinematic until `Makeidlenow` or `Enablerigidbody` releases it.
  body.setKinematic(true);
  thisobj = &body;
  // The heading limits in `Move` are measured from this starting yaw.
  Initialroty = transform().eulerAngles().y;
  // Kept because opening the parachute replaces `_camobj`; closing it restores this one.
  _camobjnormalobj = _camobj;
  ragdollRest_.clear();
  for (auto& limb : Ragdolls) {
    const eng::Transform* t = limb ? &limb->transform() : nullptr;
    // An empty limb gets an entry too, so the indexes match `Ragdolls` in `restoreRagdollPose`.
    ragdollRest_.emplace_back(t ? t->localPosition() : Vec3{0}, t ? t->localRotation() : eng::kIdentity);
  }
  Ragdollstatus(false);
  if (UIcontrol* ui = UIcontrol::obj.get()) {
    _UIcontrolobj = ui;
    ui->_wingobj = this;
    _virtualjoystick = ui->_virtualjoystickobj;
    ui->Disablecontrols();
  }
  // Detached from its parent; `Move` copies the flyer's pose onto it each step instead.
  if (Parentobj) Parentobj->transform().setParent(nullptr);
  Disablewings(false);
  if (Ingamesoundmanger::obj) _Ingamsoundmanger = Ingamesoundmanger::obj;
  // These two levels override the speed set in the scene.
  if (Menupage::Levelselected == 1 || Menupage::Levelselected == 2) Speed = T::kEarlyCruiseSpeed;
}

// Begins the flight, first time or continue. The camera and the controls follow 1.5 seconds later
// through `Makecamstable`, though `resetToPose` also calls that directly.
void wing::Makeidlenow() {
  Isground = false;
  Isstartnow = true;
  Flycount = 1;
  if (thisobj) thisobj->setKinematic(false);
  if (flag("Jump")) setFlag("Jump", false);
  invoke("Makecamstable", 1.5f);
  Disablewings(true);
  // Where the first flight began is the continue point until a save point is reached (a
  // continue finds the start point kept already).
  if (_UIcontrolobj && _camfollow) {
    const auto& cam = _camfollow->transform();
    _UIcontrolobj->Recordstartpoint(transform().position(), transform().eulerAngles(), cam.position(),
                                    cam.eulerAngles());
  }
}

void wing::Makecamstable() {
  // Cleared before the early return below, as is the intro state: a flyer that gets no controls
  // still needs its intro ended.
  handoverbycontinue_ = false;
  if (_camfollow) _camfollow->Isintro = false;
  if (thisobj) thisobj->setInterpolate(false);
  // A flyer that crashed before the hand-over, or an attempt that is ending, gets no controls.
  if (Isstop || (_UIcontrolobj && _UIcontrolobj->Endingpending)) return;
  if (_UIcontrolobj) _UIcontrolobj->Enablecontrols();
  if (_camfollow) _camfollow->Showaireffect(true, 15);
}

// ---------------------------------------------------------------- physics step

bool wing::flightKeysAllowed() const {
  // Keys act only while the flight controls are shown (not behind a panel or in the intro).
  return _UIcontrolobj && _UIcontrolobj->_Controlset && _UIcontrolobj->_Controlset->activeInHierarchy();
}

void wing::onPhysicsStep() {
  // While any of these holds, no velocity is set here and the animation flags are left alone.
  if (!Isstartnow || Isstop || Isstuntnow) return;
  // `Move` comes first because it refreshes `_Horizontal` and `_Vertical`, which `Checkanimations`
  // reads.
  Move();
  Checkanimations();
  // The B key boosts through the HUD's boost button (UIcontrol), which knows when it is usable.
}

// One step of movement: read the stick, update boost and meters, then set velocity and rotation
// for the current mode. The keys come last, so a chute toggle changes the movement from the next
// step on.
void wing::Move() {
  const float dt = time().deltaTime;
  if (Parentobj) {
    Parentobj->transform().setPosition(transform().position());
    Parentobj->transform().setRotation(transform().rotation());
  }
  if (Isjoystickcontrol && _virtualjoystick) {
    _Horizontal = _virtualjoystick->Horizontal() * dt * T::kStickRate;
    _Vertical = _virtualjoystick->Vertical() * dt * T::kStickRate;
  }
  // `Addrot` accumulates: the stick sets a rate of turn, and a released stick holds the heading
  // reached.
  Addrot.x += _Vertical;
  Addrot.y += _Horizontal * T::kYawShare;

  if (Isbooster) {
    // The multiplier climbs while boosting and afterwards sinks by 1 a second, so from 1.5 it
    // takes half a second to fade. It scales the velocity in wing and canopy flight alike.
    Boostervalue = eng::clampf(Boostervalue + T::kBoostGain * dt, 1, T::kBoostMax);
    // Unlike the multiplier, the meter changes by a fixed amount per physics step, so its pace
    // depends on the step rate.
    Boosterincrementvalue -= T::kMeterDrain;
  } else {
    if (Boostervalue > 1) Boostervalue -= dt;
    Boosterincrementvalue += T::kMeterRefill;
  }
  // Also catches the lump that `Enableboosternow` takes out, which may push the meter below 0.
  Boosterincrementvalue = eng::clampf(Boosterincrementvalue, 0, T::kMeterFull);
  UIcontrol* ui = _UIcontrolobj.get();
  // More than display: `Enableboosternow` reads this fill back to set the length of the boost.
  if (ui && ui->Boosterfillimg) ui->Boosterfillimg->fillAmount = Boosterincrementvalue / T::kMeterFull;

  // The stunt cooldown runs only while its dial is shown. After 1 of 4 seconds the dial stands at
  // 0.75, and it is hidden in the step that reaches the full time.
  if (ui && ui->Stuntfillset && ui->Stuntfillset->activeSelf()) {
    if (Stunticontime < Stunticontimevalue) {
      Stunticontime += dt;
      if (ui->Stuntfillimg) ui->Stuntfillimg->fillAmount = 1 - Stunticontime / Stunticontimevalue;
    }
    if (Stunticontime >= Stunticontimevalue) ui->Stuntfillset->setActive(false);
  }

  if (Isground) {
    if (_Vertical > 0) {
      transform().rotate(eng::kUp, _Horizontal * T::kGroundTurnRate * dt);
      Applyforce(1);
    } else if (_Vertical < -0.1f) {
      // Between -0.1 and 0 the flyer neither pushes nor turns.
      Applyforce(-1);
      transform().rotate(eng::kUp, _Horizontal * T::kGroundTurnRate * dt);
    }
  } else if (Flycount == 1) {
    // The velocity follows the direction object, which `Checkanimations` pitches to the dive
    // angle. The body's own pitch is held at 0 below, so a dive bends the path without tilting
    // this object.
    Vec3 d = _Directionobj ? _Directionobj->transform().forward() : transform().forward();
    Assignspeed = T::nextSpeed(Assignspeed, Speed);
    if (thisobj) thisobj->setVelocity(d * Assignspeed * Boostervalue * dt);
    Addrot.x = 0;
    // The accumulator itself is clamped, so holding the stick at the limit stores no excess and
    // the opposite stick acts at once.
    Addrot.y = eng::clampf(Addrot.y, Initialroty - T::kHeadingLimit, Initialroty + T::kHeadingLimit);
    transform().setRotation(
        eng::lerp(transform().rotation(), eng::fromEuler(Addrot.x, Addrot.y, 0), T::kTurnSmoothing * dt));
  } else {
    Vec3 d = _Directionobj ? _Directionobj->transform().forward() : transform().forward();
    // `Assignspeed` doesn't enter the canopy's velocity, but it keeps building so that wing flight
    // resumes from it.
    if (Assignspeed < Speed) Assignspeed += T::kChuteSpeedGain;
    if (thisobj) thisobj->setVelocity(d * T::kChuteSpeed * Boostervalue * dt);
    // Wing flight zeroes this angle each step, so a canopy opened from there starts level and
    // builds its pitch within these bounds.
    Addrot.x = eng::clampf(Addrot.x, T::kChutePitchMin, T::kChutePitchMax);
    const float limit = T::kChuteHeadingLimit;
    Addrot.y = eng::clampf(Addrot.y, Initialroty - limit, Initialroty + limit);
    const eng::Quat target = eng::fromEuler(Addrot.x, T::kChuteRollShare * Addrot.x, Addrot.y);
    transform().setRotation(eng::lerp(transform().rotation(), target, T::kChuteTurnSmoothing * dt));
  }

  auto* input = world().system<eng::InputSystem>();
  if (!input || !flightKeysAllowed()) return;
  if (input->getKeyDown(FlightKeys::kChute)) {
    // Toggles by `Flycount`. Closing has to set it here, since `Disableparachute` leaves it alone.
    if (Flycount != 0) {
      Flycount = 0;
      Enableparachutenow();
    } else {
      Flycount = 1;
      Disableparachute();
    }
  }
  if (input->getKeyDown(FlightKeys::kSavePoint)) Savepointreset();
}

// Holds the ground speed near a limit: below it the body is pushed without drag, at or above it
// the push stops and drag slows it. `dir` is 1 forward and -1 backward.
void wing::Applyforce(float dir) {
  if (!thisobj) return;
  if (eng::magnitude(thisobj->velocity()) < T::kGroundPushBelow) {
    thisobj->addForce(transform().forward() * T::kGroundPush * dir * time().deltaTime);
    thisobj->setDrag(0);
  } else {
    thisobj->setDrag(1);
  }
}

void wing::Setdirectionobj(float value) {
  if (!_Directionobj) return;
  Vec3 e = _Directionobj->transform().eulerAngles();
  _Directionobj->transform().setEulerAngles({value, e.y, e.z});
}

// Turns the stick into one animation flag and eases the dive angle. It runs only in wing flight;
// the canopy has its own animation trigger.
void wing::Checkanimations() {
  if (Flycount != 1) return;
  const float H = _Horizontal, V = _Vertical;
  // Returns true only when the flag newly goes up, so the sound and the wing scaling happen once
  // per lean and not every step.
  auto raise = [this](const char* p) {
    if (flag(p)) return false;
    raiseFlag(p);
    return true;
  };
  // The stronger axis wins. With `diff` at 0.2, H -0.3 and V 0.1 raise `Leftlean`; equal strengths
  // change nothing.
  if (std::fabs(H) > std::fabs(V)) {
    if (H < -diff && raise("Leftlean")) {
      Scalewings(0, 0.7f);
      if (!Isbooster) playWind(1);
    }
    if (H > diff && raise("Rightlean")) {
      Scalewings(1, 0.7f);
      if (!Isbooster) playWind(1);
    }
  }
  // A lean during a boost replaces `Boostnow`; just its wind sound is held back.
  if (std::fabs(H) < std::fabs(V)) {
    if (V < -diff && raise("Uplean")) {
      _camdownvalue = 2.5f;
      if (!Isbooster) playWind(0);
    }
    if (V > diff && raise("Downlean")) {
      _camdownvalue = 2.51f;
      Scalewings(2, 0.65f);
      if (!Isbooster) playWind(1);
    }
  }
  // Needs both axes at exactly 0. A small deflection below `diff` keeps the last lean, and with
  // `Downlean` the dive goes on.
  if (V == 0 && H == 0 && !Isbooster) {
    if (raise("Fly")) {
      Scalewings(2, 1);
      if (_camfollow) _camfollow->Showaireffect(true, 15);
      playWind(0);
    }
    _camdownvalue = 2.5f;
  }
  // Read after the flags are settled, so a dive begun in this step already counts. `Move` flies
  // along the new angle in the next one.
  val = T::nextDiveAngle(val, flag("Downlean"));
  Setdirectionobj(val);
}

// Each suit has two neighbouring pieces: player 1 wears 0 and 1, player 2 wears 2 and 3.
int wing::firstWornPiece() { return 2 * UIcontrol::Playernumber - 2; }

void wing::showWingPiece(int i, bool on) {
  if (i >= 0 && i < static_cast<int>(_wingobjs.size()) && _wingobjs[static_cast<size_t>(i)])
    _wingobjs[static_cast<size_t>(i)]->setActive(on);
}

void wing::Disablewings(bool status) {
  // Every suit is hidden first, so at most the worn pair is left showing.
  for (auto& w : _wingobjs)
    if (w) w->setActive(false);
  if (!status) return;
  showWingPiece(firstWornPiece(), true);
  showWingPiece(firstWornPiece() + 1, true);
}

// A piece keeps its scale until it is set again: a left lean followed by a right one leaves both
// at 0.7, and `Fly` brings both back to 1.
void wing::Scalewings(int wingnumber, float scalevalue) {
  // 0 and 1 name the worn suit's first and second piece, 2 both.
  auto scalePiece = [&](int i) {
    if (i >= 0 && i < static_cast<int>(_wingobjs.size()) && _wingobjs[static_cast<size_t>(i)])
      _wingobjs[static_cast<size_t>(i)]->transform().setLocalScale({1, scalevalue, scalevalue});
  };
  if (wingnumber == 0 || wingnumber == 2) scalePiece(firstWornPiece());
  if (wingnumber == 1 || wingnumber == 2) scalePiece(firstWornPiece() + 1);
}

void wing::Groundposition() {
  // A landing under the canopy folds it away, so the parachute button's toggle stays in step.
  if (Flycount == 0) Disableparachute();
  // Set after the test above, which needs the old value to know that the canopy was open.
  Flycount = 1;
  if (_Playeranim) {
    Tween::moveLocal(*_Playeranim, {0, -1, 0}, 1).ease(eng::Ease::OutExpo);
    Tween::rotateLocal(*_Playeranim, {0, 0, 0}, 1).ease(eng::Ease::OutExpo);
  }
  if (thisobj) thisobj->setFreezeRotation(true);
}

void wing::Flyposition() {}

// ---------------------------------------------------------------- actions

void wing::Enableboosternow() {
  if (Isbooster || Isstuntnow) return;
  Isbooster = true;
  UIcontrol* ui = _UIcontrolobj.get();
  Boostertime = ui && ui->Boosterfillimg ? ui->Boosterfillimg->fillAmount : 0;
  // `Crashnow` ends a boost without cancelling its timer, and a leftover one would cut this boost
  // short.
  cancelInvoke("Makeboosterfalse");
  // A full meter gives 11 seconds, half a meter 6, and an empty or missing one 1.
  invoke("Makeboosterfalse", Boostertime * 10 + 1);
  raiseFlag("Boostnow");
  Boosterincrementvalue -= Boostertime * 10;
  if (_camfollow) _camfollow->Showaireffect(true, 50);
  playWind(1);
}

// Lowers `Boostnow` without raising another flag; `Checkanimations` picks the next one. The extra
// speed fades out in `Move`.
void wing::Makeboosterfalse() {
  Isbooster = false;
  setFlag("Boostnow", false);
  if (_camfollow) _camfollow->Showaireffect(true, 15);
}

// Suspends steering until `Finishedstunt` runs, which must follow or the flyer stays without
// control.
void wing::Stuntnow() {
  if (thisobj) thisobj->setInterpolate(true);
  Isstuntnow = true;
  Resetall();
  if (_charanim) _charanim->setTrigger("Stunt" + std::to_string(world().random().range(1, 4)));
  if (!Stuntcamposobjs.empty()) {
    int pick = world().random().range(0, static_cast<int>(Stuntcamposobjs.size()) - 1);
    if (auto& p = Stuntcamposobjs[static_cast<size_t>(pick)])
      _Stuntcampos = p->transform().position() - transform().position();
  }
  if (_Ingamsoundmanger) _Ingamsoundmanger->Playerstuntsound();
}

// Where the body is drawn between two physics steps, which can differ from its position at the
// last step.
Vec3 wing::drawnPosition() const {
  if (!thisobj) return transform().position();
  return thisobj->interpolatedPose(static_cast<float>(world().physicsAlpha())).position;
}

void wing::Finishedstunt() {
  eng::Log::info("Existst in finished stunt");
  // Flight resumes from this fixed value, whatever it was before the stunt, and `Move` eases it
  // toward `Speed`. At a step of 0.02 seconds and no boost, 3000 gives a velocity of 60.
  Assignspeed = 3000;
  Isstuntnow = false;
  if (thisobj) thisobj->setInterpolate(false);
}

void wing::Enableparachutenow() {
  Resetall();
  if (_charanim) _charanim->setTrigger("Parachute");
  if (_Parachuteobj) {
    // Tweens left from an earlier open or close would fight over the scale. The canopy then opens
    // in two halves of 0.15 seconds, tall and narrow first.
    Tween::cancel(*_Parachuteobj);
    Tween::scale(*_Parachuteobj, {0.2f, 0.8f, 0.2f}, 0.15f).ease(eng::Ease::OutBack);
    Tween::scale(*_Parachuteobj, {1, 1, 1}, 0.15f).delay(0.15f).ease(eng::Ease::OutBack);
  }
  _camobj = _parachutecampos;
  Disablewings(false);
  // Switches `Move` to its canopy branch and stops `Checkanimations`.
  Flycount = 0;
}

// Folds the canopy and brings back the normal camera and the worn wings. It doesn't touch
// `Flycount`, which `Move` and `Groundposition` set to 1 themselves.
void wing::Disableparachute() {
  if (_Parachuteobj) {
    // A close right after an open must not be overtaken by the open's second half.
    Tween::cancel(*_Parachuteobj);
    Tween::scale(*_Parachuteobj, {0, 0, 0}, 0.1f).ease(eng::Ease::OutBack);
  }
  _camobj = _camobjnormalobj;
  Disablewings(true);
}

void wing::Jump(float Scaleyvalue) {
  Vec3 p = transform().position();
  Vec3 q = p + transform().forward() * 2.0f;
  Tween::moveY(gameObject(), p.y + Scaleyvalue, 1).ease(eng::Ease::Linear);
  Tween::moveZ(gameObject(), q.z, 0.75f).delay(1).ease(eng::Ease::OutExpo);
  cancelInvoke("Enablerigidbody");
  invoke("Enablerigidbody", 1.75f);
  Isjoystickcontrol = false;
}

void wing::Enablerigidbody() {
  if (thisobj) thisobj->setKinematic(false);
  Isjoystickcontrol = true;
}

void wing::Stopbody() {
  if (!thisobj) return;
  thisobj->setVelocity({0, 0, 0});
  thisobj->setAngularVelocity({0, 0, 0});
}

void wing::Crashnow() {
  // Several parts can hit in one crash; only the first hit counts until a continue clears
  // `Isstop`.
  if (Isstop) return;
  Isstop = true;
  // A stunt or a continue just before the crash must not leave the flyer stuck or restarted.
  Isstuntnow = false;
  if (thisobj) thisobj->setInterpolate(false);
  // A pending `Startnow` would clear `Isstop` and set the crashed flyer flying again.
  cancelInvoke("Startnow");
  // The hand-over a continue scheduled dies with the crash; the first flight's still ends the
  // intro (the crash view needs it), without controls.
  if (handoverbycontinue_) cancelInvoke("Makecamstable");
  handoverbycontinue_ = false;
  Ragdollstatus(true);
  // The animator would otherwise go on posing the limbs that physics now moves.
  if (_charanim) _charanim->setEnabled(false);
  Disablecrashobjs();
  if (_camfollow) {
    // In view 1 the camera is pulled back to see the fall; `resetToPose` puts it back.
    if (_camfollow->Camviewvalue == 1) {
      _camfollow->setNearClip(0.3f);
      if (auto& pc = _camfollow->Playercamobj) {
        Vec3 lp = pc->transform().localPosition();
        pc->transform().setLocalPosition({lp.x, lp.y, -5});
      }
    } else {
      _camfollow->setNearClip(0.01f);
    }
  }
  Disablewings(false);
  if (_UIcontrolobj) _UIcontrolobj->Disablecontrols();
  if (_camfollow) _camfollow->Showaireffect(false, 15);
  if (_Ingamsoundmanger) _Ingamsoundmanger->Playerhitsound();
  Isbooster = false;
}

void wing::Ragdollstatus(bool status) {
  for (auto& limb : Ragdolls) {
    if (!limb) continue;
    // Off, the limbs follow the animated pose as kinematic bodies (no joint work every step);
    // on, they fall under physics.
    limb->setKinematic(!status);
    limb->setUseGravity(status);
    // The limb colliders take part only while the ragdoll is on.
    if (auto* c = limb->gameObject().getComponent<eng::Collider>()) c->setEnabled(status);
  }
}

void wing::restoreRagdollPose() {
  // Bounded by both lists, so nothing is restored before `onStart` has recorded the poses.
  for (size_t i = 0; i < Ragdolls.size() && i < ragdollRest_.size(); ++i) {
    if (!Ragdolls[i]) continue;
    Ragdolls[i]->transform().setLocalPosition(ragdollRest_[i].first);
    Ragdolls[i]->transform().setLocalRotation(ragdollRest_[i].second);
  }
}

void wing::Disablecrashobjs() {
  for (auto& s : Checkcrashobjs)
    if (s) s->setActive(false);
}

void wing::Enablecrashobjs() {
  for (auto& s : Checkcrashobjs)
    if (s) s->setActive(true);
}

void wing::Savepointreset() {
  // The zero vector stands for "none", so a save point can't lie exactly at the origin.
  if (UIcontrol::Savepos == Vec3{0}) return;  // no save point reached in this run
  resetToPose(UIcontrol::Savepos, UIcontrol::Saverot, UIcontrol::Savecampos, UIcontrol::Savecamrot);
}

// Prefers the save point, then the recorded start point; with neither, the flyer stays as it is.
void wing::Resumeattempt() {
  if (UIcontrol::Savepos != Vec3{0}) return Savepointreset();
  UIcontrol* ui = _UIcontrolobj.get();
  if (ui && ui->Hasstartpoint) resetToPose(ui->Startpos, ui->Startrot, ui->Startcampos, ui->Startcamrot);
}

// Rebuilds a flying state at the given pose from whatever came before: crash, stunt, canopy or
// plain flight. The order matters where later calls overwrite or test what earlier ones set.
void wing::resetToPose(const Vec3& pos, const Vec3& rot, const Vec3& campos, const Vec3& camrot) {
  transform().setPosition(pos);
  transform().setEulerAngles(rot);
  if (_camfollow) {
    _camfollow->transform().setPosition(campos);
    _camfollow->transform().setEulerAngles(camrot);
  }
  if (_virtualjoystick) _virtualjoystick->ResetJoystick();
  cancelInvoke("Startnow");
  // The camera stays at the restored pose for half a second before it follows again.
  invoke("Startnow", 0.5f);
  if (_charanim) _charanim->setEnabled(true);
  // The limbs ride on the body again as kinematic bodies, back in their places.
  Ragdollstatus(false);
  // After the limbs are kinematic again, so physics doesn't pull them out of the restored pose.
  restoreRagdollPose();
  Enablecrashobjs();
  Isstop = false;  // before the hand-over below, which gives controls only to a flyer in flight
  Makeidlenow();
  // Gives the controls back at once. The call that `Makeidlenow` has just scheduled still comes
  // 1.5 seconds later.
  Makecamstable();
  // Set after `Makecamstable`, which clears it. It marks the call still scheduled as belonging to
  // a continue, so `Crashnow` can cancel it.
  handoverbycontinue_ = true;
  if (Parentobj) Parentobj->transform().setEulerAngles({0, 0, 0});
  // Only the zero y and z last: `Setdirectionobj` below replaces the 30 with the smallest dive
  // angle.
  if (_Directionobj) _Directionobj->transform().setEulerAngles({30, 0, 0});
  // A crash under the parachute leaves the canopy open; flight resumes in the wing suit.
  if (_Parachuteobj) {
    Tween::cancel(*_Parachuteobj);
    _Parachuteobj->transform().setLocalScale({0, 0, 0});
  }
  _camobj = _camobjnormalobj;
  Disablewings(true);
  if (_camfollow) {
    _camfollow->Isfollow = false;
    _camfollow->setNearClip(0.3f);
    _camfollow->Camviewvalue = 1;
    if (auto& pc = _camfollow->Playercamobj) pc->transform().setLocalPosition({0, 1.5f, 1});
    _camfollow->transform().setParent(nullptr);
  }
  if (_UIcontrolobj && _UIcontrolobj->Goggleset) _UIcontrolobj->Goggleset->setActive(false);
  Isstuntnow = false;
  // Drops the speed left from the fall; the next `Move` sets a fresh velocity.
  Stopbody();
  Resetall();
  val = T::kDiveMin;
  Setdirectionobj(val);
  if (thisobj) thisobj->setKinematic(false);
  Iscrashed = false;
  Addrot.x = 0;
  Addrot.y = 0;
  eng::Log::info("Exists in reset functionality...");
}

void wing::Startnow() {
  if (_camfollow) _camfollow->Isfollow = true;
  Isstop = false;
}

void wing::Makecontinuenow() {
  if (Iscontinuenow) return;
  Iscontinuenow = true;
  // Set directly, because `raiseFlag` would go through `Resetall` and clear `Iscontinuenow` again.
  if (!flag("Continue")) setFlag("Continue", true);
}

// The names given to `invoke` and `cancelInvoke` as plain strings are all listed here as
// operations, so a rename has to change both.
WS_REGISTER(wing) {
  t.field("_charanim", &wing::_charanim)
      .field("Speed", &wing::Speed)
      .field("Assignspeed", &wing::Assignspeed)
      .field("_Playeranim", &wing::_Playeranim)
      .field("Headpospobj", &wing::Headpospobj)
      .field("Boostervalue", &wing::Boostervalue)
      .field("Flycount", &wing::Flycount)
      .field("Parentobj", &wing::Parentobj)
      .field("_Directionobj", &wing::_Directionobj)
      .field("_wingobjs", &wing::_wingobjs)
      .field("_camobj", &wing::_camobj)
      .field("_lookobj", &wing::_lookobj)
      .field("_pelvisobj", &wing::_pelvisobj)
      .field("_Parachuteobj", &wing::_Parachuteobj)
      .field("_parachutecampos", &wing::_parachutecampos)
      .field("_fpscamview", &wing::_fpscamview)
      .field("Checkcrashobjs", &wing::Checkcrashobjs)
      .field("Stuntcamposobjs", &wing::Stuntcamposobjs)
      .field("Ragdolls", &wing::Ragdolls)
      .field("Boosterincrementvalue", &wing::Boosterincrementvalue)
      .field("Stunticontimevalue", &wing::Stunticontimevalue)
      .field("diff", &wing::diff)
      .field("val", &wing::val)
      .op("Makeidlenow", &wing::Makeidlenow)
      .op("Makecamstable", &wing::Makecamstable)
      .op("Makeboosterfalse", &wing::Makeboosterfalse)
      .op("Finishedstunt", &wing::Finishedstunt)
      .op("Enablerigidbody", &wing::Enablerigidbody)
      .op("Startnow", &wing::Startnow)
      .op("Makecontinuenow", &wing::Makecontinuenow)
      .op("Enableboosternow", &wing::Enableboosternow)
      .op("Stuntnow", &wing::Stuntnow)
      .op("Enableparachutenow", &wing::Enableparachutenow)
      .op("Disableparachute", &wing::Disableparachute)
      .op("Crashnow", &wing::Crashnow)
      .op("Savepointreset", &wing::Savepointreset);
}

}  // namespace game
