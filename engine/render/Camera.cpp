/*
 * Builds view and projection matrices from the object's pose, the lens settings and the view
 * offset, and maps points between world and screen through them. worldToScreenPoint and
 * screenPointToRay share these matrices, so a pixel and its ray agree even during a shake.
 * Enabling and disabling add and remove the camera in the scene's list.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace eng {

WS_REGISTER(Camera) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("solidColor", &Camera::solidColor)
      .op("SetFieldOfView", &Camera::setFieldOfView)
      .op("SetNearClipPlane", &Camera::setNearClipPlane)
      .op("SetFarClipPlane", &Camera::setFarClipPlane);
}

Mat4 Camera::projectionMatrix(float aspect) const {
  // Keeps 0 < near < far, since equal planes would divide by zero: near 0.3 with far 0.1 gives far
  // 0.3003.
  float n = std::max(nearClipPlane, 1e-4f);
  float f = std::max(farClipPlane, n * 1.001f);
  float fov = clampf(fieldOfView, 1, 179) * kDeg2Rad;
  return glm::perspectiveLH_NO(fov, aspect > 0 ? aspect : 1.0f, n, f);
}

Mat4 Camera::viewMatrix(const Vec3& position, const Quat& rotation) {
  // The inverse of the camera's rigid pose (scale plays no part in a view).
  glm::mat3 r = glm::transpose(glm::mat3_cast(rotation));
  Mat4 v(r);
  // An unturned camera at z = -10 gets translation +10, so the world origin lies 10 ahead.
  v[3] = Vec4(-(r * position), 1);
  return v;
}

Mat4 Camera::viewMatrix() const {
  const Quat r = transform().rotation();
  // The shift is in camera axes, so r turns it into world space before it is added.
  return viewMatrix(transform().position() + r * viewShift_, r * viewTurn_);
}

Mat4 Camera::viewOffsetMatrix() const { return glm::translate(Mat4(1), viewShift_) * glm::mat4_cast(viewTurn_); }

Vec3 Camera::worldToScreenPoint(const Vec3& world, int width, int height) const {
  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
  Vec4 view = viewMatrix() * Vec4(world, 1);
  Vec4 clip = projectionMatrix(aspect) * view;
  // w equals the view depth here, so a point level with the camera would divide by zero; behind it
  // x and y come out mirrored.
  float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  Vec3 ndc = Vec3(clip) / w;
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (ndc.y * 0.5f + 0.5f) * static_cast<float>(height),
          view.z};
}

void Camera::screenPointToRay(const Vec2& pixel, int width, int height, Vec3& origin,
                              Vec3& direction) const {
  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
  Mat4 inv = glm::inverse(viewProjection(aspect));
  float x = width > 0 ? pixel.x / static_cast<float>(width) * 2 - 1 : 0;
  float y = height > 0 ? pixel.y / static_cast<float>(height) * 2 - 1 : 0;
  // Depths -1 and 1 are the near and far planes; the ray runs from one unprojected point towards
  // the other.
  Vec4 nearP = inv * Vec4(x, y, -1, 1);
  Vec4 farP = inv * Vec4(x, y, 1, 1);
  origin = Vec3(nearP) / nearP.w;
  direction = glm::normalize(Vec3(farP) / farP.w - origin);
}

Camera* Camera::main(World& world) { return RenderScene::of(world).mainCamera(); }

void Camera::onEnable() { RenderScene::of(world()).cameras.add(this); }

void Camera::onDisable() {
  if (auto* s = world().system<RenderScene>()) s->cameras.remove(this);
}

}  // namespace eng
