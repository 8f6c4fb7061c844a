/*
 * Places and turns the level camera through intro, flight, stunt, ground and crash. Getnow links
 * camera and flyer, and onStart sends the camera along the intro markers. The chase, first-person,
 * ground and crash views move in the physics step, while the intro's look direction, the stunt
 * view and the framing correction run in the late frame. `val` carries over between views: the
 * chase raises it, the crash view uses it and the stunt view resets it.
 */
#include "game/flight/Camfollow.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/flight/ChaseFraming.h"
#include "game/flight/SpeedFeel.h"
#include "game/flight/wing.h"
#include "game/level/UIcontrol.h"

namespace game {

using eng::Vec3;

namespace {

// The chase, ground and crash views turn after the flyer slowly; this keeps it in the picture.
void keepInView(Camfollow& cam, const wing& w) {
  static const ChaseFraming framing;
  const eng::Camera* c = cam.cameraComponent();
  if (!c) return;
  const eng::ScreenInfo& screen = cam.world().screen();
  // A screen with no height yet counts as square, which avoids a division by zero.
  const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1;
  eng::Transform& t = cam.transform();
  t.setRotation(framing.keepInView(t.position(), t.rotation(), w.drawnPosition(), c->fieldOfView, aspect));
}

}  // namespace

void Camfollow::Showaireffect(bool, float) {}

eng::Camera* Camfollow::cameraComponent() const { return gameObject().getComponent<eng::Camera>(); }

void Camfollow::setNearClip(float metres) {
  if (auto* c = cameraComponent()) c->setNearClipPlane(metres);
}

void Camfollow::Getnow() {
  wing* w = wing::obj.get();
  if (!w) return;
  _wing = w;
  Playerobj = &w->gameObject();
  Headpos = w->Headpospobj;
  // A flyer made at run time by the spawn point is not there when the scene's references are
  // resolved: the scene then leaves the anchor empty and the flyer's own one is taken.
  if (!Playercamobj) Playercamobj = w->_camobj;
  // Checkcrash reaches the camera through this link, to store its pose at a save point and to
  // return it to the chase view at the finish.
  w->_camfollow = this;
}

void Camfollow::onStart() {
  world().setTimeScale(1);
  Getnow();
  // The speed effects ride on the level camera; after this component, so they work on the
  // pose it has set each frame.
  if (!gameObject().getComponent<SpeedFeel>()) gameObject().addComponent<SpeedFeel>();
  UIcontrol::Savepos = Vec3{0};
  Campos.clear();
  if (Introcamset)
    for (eng::Transform* c : Introcamset->transform().children()) Campos.push_back(c->position());
  if (!Campos.empty()) transform().setPosition(Campos.front());
  Isintro = true;
  // The camera already stands on the first marker, so the path holds just the others; with a
  // single marker it stays there and only turns.
  if (Campos.size() > 1) {
    std::vector<Vec3> rest(Campos.begin() + 1, Campos.end());
    eng::Tween::movePath(gameObject(), rest, Introseconds).ease(eng::Ease::Linear).realTime();
  }
  // Called by name, so renaming the method means changing this string as well.
  invoke("Makestuntnow", Introseconds);
  Isfollow = true;
}

// Starts the jump animation but leaves Isintro set, so the head view goes on and the physics step
// keeps off the camera until the flag is cleared elsewhere.
void Camfollow::Makestuntnow() {
  Isintro = true;
  if (_wing && _wing->_charanim && !_wing->_charanim->getBool("Jump")) _wing->_charanim->setBool("Jump", true);
}

void Camfollow::onPhysicsStep() {
  wing* w = _wing.get();
  // The stunt view sets the pose in the late frame; moving the camera here as well would pull it
  // two ways.
  if (Isintro || !Isfollow || !w || w->Isstuntnow) return;
  const float dt = time().deltaTime;
  eng::Transform& t = transform();
  // On the ground the camera stays where it is and only turns after the flyer. At a step of 0.02 s
  // it covers a tenth of the remaining turn.
  if (w->Isground) {
    rot = w->transform().position() - t.position();
    t.setRotation(eng::lerp(t.rotation(), eng::lookRotation(rot, eng::kUp, t.rotation()), 5 * dt));
    return;
  }
  // The crash view hangs 5 up and 5 along world z from the pelvis, whichever way the flyer faced.
  // In first person this branch is skipped.
  if (w->Isstop && Camviewvalue == 1) {
    if (!w->_pelvisobj) return;
    Vec3 p = w->_pelvisobj->transform().position();
    t.setPosition(eng::lerp(t.position(), Vec3{p.x, p.y + 5, p.z + 5}, val * dt));
    rot = p - t.position();
    t.setRotation(eng::lerp(t.rotation(), eng::lookRotation(rot, eng::kUp, t.rotation()), 15 * dt));
    return;
  }
  if (Camviewvalue == 1) Camviewone();
  else if (Camviewvalue == 2) Camviewsecond();
}

// Needs _wing set, which onPhysicsStep has checked before calling.
void Camfollow::Camviewone() {
  wing& w = *_wing;
  const float dt = time().deltaTime;
  // The follow rate climbs to about 15 under the booster and about 30 without it, so the flyer
  // pulls further ahead while boosting. A rate already above 15 is held, not lowered.
  if (w.Isbooster) {
    if (val < 15) val += 2 * dt;
  } else if (val < 30) {
    val += 7 * dt;
  }
  const float c = wing::_camdownvalue;
  eng::Transform& t = transform();
  if (!w._lookobj || !w._camobj) return;
  rot = w._lookobj->transform().position() - t.position();
  Vec3 target = w._camobj->transform().position();
  // The same value is the turn rate below and picks how far forward the anchor may creep.
  Playercamzval = c == 2.5f ? 1.0f : 2.5f;
  if (w.Assignspeed > 5000 && Playercamobj) {
    Vec3 lp = Playercamobj->transform().localPosition();
    // The anchor creeps forward by 1 a second. When the limit drops from 2.5 to 1, an anchor at
    // 2.4 is set back to 1 at once. The target was read above, so this step still follows the old
    // place.
    Playercamobj->transform().setLocalPosition({lp.x, lp.y, eng::clampf(lp.z + dt, -5, Playercamzval)});
  }
  t.setPosition(eng::lerp(t.position(), target, val * dt));
  t.setRotation(eng::lerp(t.rotation(), eng::lookRotation(rot, eng::kUp, t.rotation()), c * dt));
}

void Camfollow::Camviewsecond() {
  if (_wing && _wing->_fpscamview) transform().setPosition(_wing->_fpscamview->transform().position());
}

void Camfollow::onLateFrame() {
  wing* w = _wing.get();
  const bool stunt = Isfollow && !Isintro && w && w->Isstuntnow && Camviewvalue == 1;
  // Cleared whenever the stunt view is not running, so the next stunt starts from where the camera
  // then is.
  if (!stunt) stuntview_ = false;
  if (!Isfollow) return;
  if (Isintro) {
    eng::Transform& t = transform();
    if (!Headpos) return;
    rot = Headpos->transform().position() - t.position();
    t.setRotation(eng::lookRotation(rot, eng::kUp, t.rotation()));
    Newdir = t.eulerAngles();
    return;
  }
  // Corrects the turn made in the physics steps, and covers the ground and crash views too, since
  // they also run with view 1.
  if (stunt) stuntView(*w);
  else if (w && Camviewvalue == 1) keepInView(*this, *w);
}

void Camfollow::stuntView(wing& w) {
  eng::Transform& t = transform();
  // The body keeps its flight speed through the stunt: the camera travels with it and moves,
  // seen from the flyer, towards the stunt point beside it.
  const Vec3 flyer = w.drawnPosition();
  if (!stuntview_) {
    stuntview_ = true;
    stuntrel_ = t.position() - flyer;
  }
  // Overwrites the scene's value in each stunt frame. At 3 and 60 frames a second, a twentieth of
  // the gap closes per frame.
  Newval = w.Boostervalue == 1.0f ? 1.5f : 3.0f;
  stuntrel_ = eng::lerp(stuntrel_, w._Stuntcampos, Newval * time().deltaTime);
  t.setPosition(flyer + stuntrel_);
  // The chase resumes from this low rate and gains 7 a second, about 4 s to reach 30, so the
  // camera eases back instead of jumping.
  val = 1;
  if (!w._pelvisobj) return;
  rot = w._pelvisobj->transform().position() - t.position();
  t.setRotation(eng::lookRotation(rot, eng::kUp, t.rotation()));
}

WS_REGISTER(Camfollow) {
  t.field("Introcamset", &Camfollow::Introcamset)
      .field("Playercamobj", &Camfollow::Playercamobj)
      .field("Camviewvalue", &Camfollow::Camviewvalue)
      .field("val", &Camfollow::val)
      .field("Newval", &Camfollow::Newval)
      .field("Introseconds", &Camfollow::Introseconds)
      .op("Makestuntnow", &Camfollow::Makestuntnow)
      .op("Getnow", &Camfollow::Getnow);
}

}  // namespace game
