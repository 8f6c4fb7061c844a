/*
 * Connects a body component to its simulated counterpart, the proxy. While a proxy exists,
 * velocities are read from and written to it; otherwise they live in the stored fields, which
 * carry them across a disable and enable. Changes to mass, kinematic state or frozen rotation are
 * also reported to the scene, while drag is just stored.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsScene.h"
#include "engine/render/PoseProviders.h"

namespace eng {
namespace {
// Keeps the divisions by mass in addForce finite: setMass(0) stores 1e-6.
constexpr float kMinMass = 1e-6f;  // kg
}

WS_REGISTER(Rigidbody) {
  t.field("mass", &Rigidbody::mass_)
      .field("drag", &Rigidbody::drag_)
      .field("angularDrag", &Rigidbody::angularDrag_)
      .field("useGravity", &Rigidbody::useGravity_)
      .field("isKinematic", &Rigidbody::isKinematic_)
      .field("freezeRotation", &Rigidbody::freezeRotation_)
      .field("interpolate", &Rigidbody::interpolate_);
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnable() {
  PoseProviders::of(world()).add(*this);
  system_ = world().system<PhysicsSystem>();
  if (system_) system_->scene().addBody(*this);
}

void Rigidbody::onDisable() {
  // Done outside the proxy check, since onEnable adds the provider even when the world has no
  // physics system.
  PoseProviders::removeFrom(world(), *this);
  if (system_ && proxy_) {
    // Saved before removeBody, while the proxy can still be read. A kinematic body saves zero.
    storedVelocity_ = velocity();
    storedAngularVelocity_ = angularVelocity();
    system_->scene().removeBody(*this);
  }
  system_ = nullptr;
}

void Rigidbody::setMass(float kg) {
  mass_ = std::max(kg, kMinMass);
  if (system_ && proxy_) system_->scene().bodyChanged(*this);
}

void Rigidbody::setDrag(float perSecond) { drag_ = std::max(0.0f, perSecond); }

void Rigidbody::setAngularDrag(float perSecond) { angularDrag_ = std::max(0.0f, perSecond); }

void Rigidbody::setUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  if (on) wakeUp();  // a body asleep in the air starts to fall
}

void Rigidbody::setKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  // Either way the body starts still: no leftover push velocity, no flight carried over.
  storedVelocity_ = storedAngularVelocity_ = Vec3{0};
  // Written straight to the proxy, because setVelocity ignores writes once isKinematic_ is true.
  if (proxy_) {
    proxy_->setLinearVelocity(btVector3(0, 0, 0));
    proxy_->setAngularVelocity(btVector3(0, 0, 0));
  }
  if (system_ && proxy_) system_->scene().bodyChanged(*this);
}

void Rigidbody::setFreezeRotation(bool on) {
  if (freezeRotation_ == on) return;
  freezeRotation_ = on;
  if (system_ && proxy_) system_->scene().bodyChanged(*this);
}

Vec3 Rigidbody::velocity() const {
  if (isKinematic_) return Vec3{0};
  return proxy_ ? toVec3(proxy_->body().getLinearVelocity()) : storedVelocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
  if (isKinematic_) return;
  if (proxy_)
    proxy_->setLinearVelocity(toBt(v));
  else
    storedVelocity_ = v;
}

Vec3 Rigidbody::angularVelocity() const {
  if (isKinematic_ || freezeRotation_) return Vec3{0};
  return proxy_ ? toVec3(proxy_->body().getAngularVelocity()) : storedAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  if (isKinematic_ || freezeRotation_) return;
  if (proxy_)
    proxy_->setAngularVelocity(toBt(w));
  else
    storedAngularVelocity_ = w;
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  if (isKinematic_ || !proxy_) return;
  const btVector3 f = toBt(force);
  switch (mode) {
    // With mass 2, a Force of 10 becomes an acceleration of 5, which adds 0.1 m/s over a 0.02 s
    // step. An Impulse of 10 adds 5 m/s whatever the step length.
    case ForceMode::Force:
      proxy_->addAcceleration(f / mass_);
      break;
    case ForceMode::Acceleration:
      proxy_->addAcceleration(f);
      break;
    case ForceMode::Impulse:
      proxy_->addVelocityChange(f / mass_);
      break;
    case ForceMode::VelocityChange:
      proxy_->addVelocityChange(f);
      break;
  }
}

Pose Rigidbody::pose() const {
  // A proxy can exist without being in the world; the transform then supplies the pose.
  if (proxy_ && proxy_->inWorld()) return proxy_->currentPose();
  return {transform().position(), transform().rotation()};
}

Pose Rigidbody::interpolatedPose(float alpha) const {
  if (!interpolate_ || !proxy_ || !proxy_->inWorld())
    return {transform().position(), transform().rotation()};
  return proxy_->interpolated(alpha);
}

bool Rigidbody::interpolatedWorldPose(float alpha, Vec3& position, Quat& rotation) {
  // Unlike interpolatedPose, this also refuses kinematic or inactive bodies, and on false it
  // leaves position and rotation untouched.
  if (!interpolate_ || isKinematic_ || !proxy_ || !proxy_->inWorld() || !isActiveAndEnabled()) return false;
  Pose p = proxy_->interpolated(alpha);
  position = p.position;
  rotation = p.rotation;
  return true;
}

bool Rigidbody::isSleeping() const {
  // Kinematic bodies and those outside the simulation never count as asleep.
  return proxy_ && !isKinematic_ && proxy_->inWorld() && !proxy_->body().isActive();
}

void Rigidbody::wakeUp() {
  if (proxy_) proxy_->body().activate(true);
}

}  // namespace eng
