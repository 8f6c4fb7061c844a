/*
 * Stages the menu background: the camera travels along a path made of this object's children while
 * the character flies in to its resting place. After that, the pages move the character between
 * that place and the suit stand through Moveupgradepos and Movenormalpos. Every late frame turns
 * the camera to its target and rotates the sky.
 */
#include "game/frontend/Menucamfollow.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Skybox.h"
#include "engine/tween/Tween.h"
#include "game/frontend/Menupage.h"

namespace game {

eng::Ref<Menucamfollow> Menucamfollow::Obj;

void Menucamfollow::onCreate() {
  Obj = this;
  // Copied at creation so that onStart uses this value even if the shared flag changes in between.
  backFromLevel_ = Menupage::Islevelcomplete;
}

void Menucamfollow::onDestroy() {
  if (Obj.get() == this) Obj.reset();
}

void Menucamfollow::onStart() {
  Path.clear();
  for (eng::Transform* child : transform().children()) {
    // The path follows the order of the children, so reordering them in the scene changes the
    // route. Their meshes are hidden because they serve only as markers.
    Path.push_back(child->position());
    if (auto* r = child->gameObject().getComponent<eng::MeshRenderer>()) r->setVisible(false);
  }
  if (Camobj && !Path.empty()) {
    Camobj->transform().setPosition(Path.front());
    // Coming back from a level shortens the flight from 3 seconds to 0.5, so the menu is ready
    // sooner.
    eng::Tween::movePath(*Camobj, Path, backFromLevel_ ? 0.5f : 3.0f).ease(eng::Ease::Linear);
  }
  if (_charanim && _playerpos)
    eng::Tween::move(_charanim->gameObject(), _playerpos->transform().position(), backFromLevel_ ? 1.0f : 3.0f)
        .ease(eng::Ease::OutSine);
  invoke("Flynow", 0);
}

void Menucamfollow::onLateFrame() {
  if (Camobj && Lookobj) {
    eng::Transform& cam = Camobj->transform();
    // Aimed again each frame, because the direction to the target changes while the camera
    // travels.
    cam.setRotation(eng::lookRotation(Lookobj->transform().position() - cam.position(), eng::kUp, cam.rotation()));
  }
  if (auto* scene = world().system<eng::RenderScene>())
    if (eng::Skybox* sky = scene->skybox())
      sky->material()->setFloat(eng::Skybox::kRotation, kSkyDegreesPerSecond * static_cast<float>(time().time));
}

void Menucamfollow::Movecharacter(const eng::Ref<eng::GameObject>& to) {
  if (!_charanim || !to) return;
  eng::GameObject& character = _charanim->gameObject();
  // Move and turn share the same duration and easing, so the character arrives already facing the
  // right way.
  eng::Tween::move(character, to->transform().position(), 1).ease(eng::Ease::Linear);
  eng::Tween::rotate(character, eng::toEuler(to->transform().rotation()), 1).ease(eng::Ease::Linear);
  // The character shows its suit upright at the stand and flies again at its resting place.
  _charanim->setBool("Suitstand", to.get() == _Upgradepos.get());
}

void Menucamfollow::Moveupgradepos() { Movecharacter(_Upgradepos); }
void Menucamfollow::Movenormalpos() { Movecharacter(_playerpos); }

void Menucamfollow::Flynow() {
  if (_charanim) _charanim->setTrigger("Flynow");
}

WS_REGISTER(Menucamfollow) {
  t.field("Camobj", &Menucamfollow::Camobj)
      .field("Lookobj", &Menucamfollow::Lookobj)
      .field("_playerpos", &Menucamfollow::_playerpos)
      .field("_Upgradepos", &Menucamfollow::_Upgradepos)
      .field("_charanim", &Menucamfollow::_charanim)
      .op("Moveupgradepos", &Menucamfollow::Moveupgradepos)
      .op("Movenormalpos", &Menucamfollow::Movenormalpos)
      .op("Flynow", &Menucamfollow::Flynow);
}

}  // namespace game
