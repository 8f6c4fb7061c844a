/*
 * Ties a collider to the physics scene between onEnable and onDisable. The system found on
 * enabling is kept so that later changes reach the same scene, and the proxy marks the collider as
 * registered.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/PhysicsScene.h"

namespace eng {

void Collider::onEnable() {
  system_ = world().system<PhysicsSystem>();
  if (system_) system_->scene().addCollider(*this);
}

void Collider::onDisable() {
  if (system_ && proxy_) system_->scene().removeCollider(*this);
  system_ = nullptr;
}

void Collider::setTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider::setCenter(const Vec3& center) {
  center_ = center;
  shapeChanged();
}

void Collider::shapeChanged() {
  // Without a proxy there is no shape to update, so the setters just store values.
  if (system_ && proxy_) system_->scene().colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return proxy_ && proxy_->body() ? &proxy_->body()->rigidbody() : nullptr;
}

}  // namespace eng
