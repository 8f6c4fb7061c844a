/*
 * Derives a canvas's geometry from the world's current screen on every call and caches nothing, so
 * a resize shows at the next query. The scale factor is the common base of rect(), toScreen() and
 * the driven transform. Enabling and disabling enter and remove the canvas in the UI system, if
 * the world has one.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace eng {

Vec2 Canvas::screenSize() const {
  const ScreenInfo& s = world().screen();
  return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Canvas::scaleFactor() const {
  return UiLayout::canvasScale(screenSize(), referenceResolution, matchWidthOrHeight);
}

UiRect Canvas::rect() const {
  // A 3840x2160 screen at scale 2 gives 1920x1080 units, with the lower corner at (-960, -540).
  Vec2 size = screenSize() / scaleFactor();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

UiMatrix Canvas::toScreen() const { return UiLayout::canvasMatrix(screenSize(), scaleFactor()); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return false;
  return true;
}

void Canvas::driveTransform() {
  Transform& t = transform();
  if (t.parent()) return;
  float s = scaleFactor();
  Vec2 c = screenSize() * 0.5f;
  // Each value is written only when it differs, so an unchanged screen causes no transform writes.
  if (t.localPosition() != Vec3(c, 0)) t.setLocalPosition(Vec3(c, 0));
  if (t.localScale() != Vec3(s)) t.setLocalScale(Vec3(s));
  if (t.localRotation() != kIdentity) t.setLocalRotation(kIdentity);
}

void Canvas::onEnable() {
  if (auto* ui = world().system<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
  if (auto* ui = world().system<UiSystem>()) ui->removeCanvas(*this);
}

WS_REGISTER(Canvas) {
  t.field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("sortOrder", &Canvas::sortOrder);
}

}  // namespace eng
