#pragma once
// The view the game is seen through: its object's position and rotation, a vertical field of
// view, near and far clip planes (all settable at run time) and the clear colour. The main
// camera is the one tagged "MainCamera", else the first enabled one.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class World;

class Camera : public Component {
  WS_COMPONENT(Camera)
 public:
  float fieldOfView = 60;     // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  bool solidColor = false;    // clear to backgroundColor even when there is a sky

  void setFieldOfView(float degrees) { fieldOfView = degrees; }
  void setNearClipPlane(float d) { nearClipPlane = d; }
  void setFarClipPlane(float d) { farClipPlane = d; }

  // A small displacement of the view in the camera's own axes (a shake), kept out of its
  // transform so that scripts moving the camera never see it or build on it.
  void setViewOffset(const Vec3& shift, const Quat& turn) {
    viewShift_ = shift;
    viewTurn_ = turn;
  }
  const Vec3& viewShift() const { return viewShift_; }  // metres
  const Quat& viewTurn() const { return viewTurn_; }
  // The offset as a matrix to put after the object's world matrix.
  Mat4 viewOffsetMatrix() const;

  // Left-handed: camera space x right, y up, z forward; depth -1..1 from near to far.
  Mat4 projectionMatrix(float aspect) const;
  // From the object's pose with the view offset applied.
  Mat4 viewMatrix() const;
  static Mat4 viewMatrix(const Vec3& position, const Quat& rotation);
  Mat4 viewProjection(float aspect) const { return projectionMatrix(aspect) * viewMatrix(); }

  // A world point in drawable pixels (origin lower left, y up); z is the distance in front of
  // the camera (negative behind it).
  Vec3 worldToScreenPoint(const Vec3& world, int width, int height) const;
  // The ray through a drawable pixel: origin on the near plane, unit direction.
  void screenPointToRay(const Vec2& pixel, int width, int height, Vec3& origin, Vec3& direction) const;

  static Camera* main(World& world);

  void onEnable() override;
  void onDisable() override;

 private:
  Vec3 viewShift_{0};
  Quat viewTurn_{kIdentity};
};

}  // namespace eng
