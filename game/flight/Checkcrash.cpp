/*
 * Decides what each trigger the flyer enters means: finish, checkpoint, save point, stunt ring or
 * crash. The tag picks the branch, which updates the counters and saved pose on UIcontrol and
 * passes the result to the flyer, the sounds and the HUD. Finish and crash both call
 * Scheduleending, with true only for a finish that met its targets. The Showlevel methods then
 * open the matching panel and freeze the flyer.
 */
#include "game/flight/Checkcrash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/flight/Camfollow.h"
#include "game/flight/wing.h"
#include "game/level/ContentIds.h"
#include "game/level/Helpscript.h"
#include "game/level/Ingamesoundmanger.h"
#include "game/level/UIcontrol.h"

namespace game {

namespace {

// Takes the main body and the ragdoll limbs out of the simulation together, so no limb goes on
// falling behind the panel.
void setKinematic(wing& w) {
  if (w.thisobj) w.thisobj->setKinematic(true);
  for (auto& limb : w.Ragdolls)
    if (limb) limb->setKinematic(true);
}

// The flyer's own parts never touch each other; the flyer meets the course.
void setFlyerContacts(const eng::Component& sensor, eng::PhysicsSystem& physics) {
  const eng::World& world = sensor.world();
  const auto flyer = world.layerNames().find(layer::kFlyer);
  const auto course = world.layerNames().find(layer::kCourse);
  // Both layers are needed before either rule is set, so a missing name leaves the contacts
  // untouched. If both are missing, the message names the flyer's.
  if (!flyer || !course) {
    eng::Log::errorf("crash sensor '", sensor.gameObject().path(), "': ", world.contentDir(), "/",
                     eng::LayerNames::kFile, " names no layer '", flyer ? layer::kCourse : layer::kFlyer,
                     "'; the flyer's layer contacts stay as they are");
    return;
  }
  physics.ignoreLayerCollision(*flyer, *flyer, true);
  physics.ignoreLayerCollision(*flyer, *course, false);
}

}  // namespace

void Checkcrash::onStart() {
  if (auto* physics = world().system<eng::PhysicsSystem>()) setFlyerContacts(*this, *physics);
  if (UIcontrol::obj) _UIcontrolref = UIcontrol::obj;
}

void Checkcrash::onTriggerEnter(eng::Component& other) {
  wing* w = _wingref.get();
  // Once the flyer has stopped, further touches count for nothing, so a body sliding through a
  // ring after a crash scores no more.
  if (!w || w->Isstop) return;
  UIcontrol* ui = _UIcontrolref.get();
  eng::GameObject& hit = other.gameObject();
  auto* sound = Ingamesoundmanger::obj.get();
  if (hit.compareTag("Finishpoint")) {
    Showfinishanim();
    // Either shortfall fails the level: 7 of 8 circles with the stunts met still ends with
    // Scheduleending(false).
    bool missing = UIcontrol::Collectedcirclecount < UIcontrol::Targetcirclecount ||
                   UIcontrol::Collectedstuntcount < UIcontrol::Targetstutncount;
    if (ui) ui->Scheduleending(!missing);
    if (sound) {
      sound->Stopbgsound();
      sound->Stopplayersound();
      sound->Completesound();
    }
  } else if (hit.compareTag("Checkpoint")) {
    ++UIcontrol::Collectedcirclecount;
    if (ui) ui->Showtagettext();
    // Switched off so the same ring cannot be counted twice.
    hit.setActive(false);
    if (sound) sound->Checkpointsound();
    if (ui && ui->_Checkpointparticle) ui->_Checkpointparticle->setActive(true);
  } else if (hit.compareTag("Savepoint")) {
    UIcontrol::Savepos = hit.transform().position();
    UIcontrol::Saverot = hit.transform().eulerAngles();
    if (w->_camfollow) {
      // The camera's pose is stored along with the flyer's place, and is left as it was when no
      // camera is linked.
      UIcontrol::Savecampos = w->_camfollow->transform().position();
      UIcontrol::Savecamrot = w->_camfollow->transform().eulerAngles();
    }
    if (ui) ui->EnabledSavepointboard();
    hit.setActive(false);
  } else if (hit.compareTag("Stunts")) {
    hit.setActive(false);
    w->Stunticontime = 0;
    if (ui) ui->Openstuntwindow();
    if (Helpscript::obj) Helpscript::obj->stuntRingPassed();
  } else {
    // Whatever carries none of the four tags is a crash, untagged triggers included, so a new kind
    // of trigger volume needs its own branch above.
    w->Stopbody();
    w->Crashnow();
    // Showlevelfail reads this flag to choose its panel, so it is set before the ending is
    // scheduled.
    w->Iscrashed = true;
    if (ui) ui->Scheduleending(false);
  }
}

void Checkcrash::Showfinishanim() {
  wing* w = _wingref.get();
  // Falls back to the global object because onStart copies the reference only if the HUD already
  // exists by then.
  UIcontrol* ui = _UIcontrolref ? _UIcontrolref.get() : UIcontrol::obj.get();
  if (w) {
    w->Enableparachutenow();
    w->Disablecrashobjs();
  }
  if (ui) ui->Disablecontrols();
  if (w && w->_camfollow) {
    // Back to the chase view and off its parent, so a camera attached to something in first person
    // is free to follow from outside.
    w->_camfollow->Camviewvalue = 1;
    w->_camfollow->transform().setParent(nullptr);
  }
  if (ui && ui->Goggleset) ui->Goggleset->setActive(false);
  if (ui) ui->Stoptimer = true;
}

void Checkcrash::Showlevelcomplete() {
  UIcontrol* ui = _UIcontrolref ? _UIcontrolref.get() : UIcontrol::obj.get();
  if (ui && ui->Levelcompleteset) ui->Levelcompleteset->setActive(true);
  if (wing* w = _wingref.get(); w && w->thisobj) w->thisobj->setKinematic(true);
}

void Checkcrash::Showlevelfail() {
  UIcontrol* ui = _UIcontrolref ? _UIcontrolref.get() : UIcontrol::obj.get();
  wing* w = _wingref.get();
  // A crash or a run-out clock leads to _watchvideoset; reaching the finish with targets missing
  // leads to Levelfailset.
  bool offer = (w && w->Iscrashed) || (ui && ui->isTimerFinished);
  if (ui) {
    auto& panel = offer ? ui->_watchvideoset : ui->Levelfailset;
    if (panel) panel->setActive(true);
  }
  if (w) setKinematic(*w);
}

WS_REGISTER(Checkcrash) {
  t.field("_wingref", &Checkcrash::_wingref)
      .op("Showfinishanim", &Checkcrash::Showfinishanim)
      .op("Showlevelcomplete", &Checkcrash::Showlevelcomplete)
      .op("Showlevelfail", &Checkcrash::Showlevelfail);
}

}  // namespace game
