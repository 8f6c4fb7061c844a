/*
 * Keeps one Bullet body in step with one Rigidbody's transform. Structural changes set dirty, and
 * rebuild() then remakes the compound, mass and pose as a whole. Around each step
 * syncFromTransform() brings outside moves in, integrate() turns waiting forces into velocity, and
 * writeBack() puts the result on the transform. Bullet places a body by its centre of mass, so
 * poses cross between the two frames through massFrame_. lastSeen_ links one step to the next: a
 * transform that differs from it was moved by someone else.
 */
#include "engine/physics/bullet/BodyProxy.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ColliderProxy.h"

namespace eng {
namespace {
constexpr float kMinMass = 1e-6f;          // kg
constexpr float kFriction = 0.6f;          // the mainstream engines' default material
constexpr float kNoColliderRadius = 0.5f;  // m: inertia of a body without colliders
}  // namespace

BodyProxy::BodyProxy(Rigidbody& rb) : rb_(&rb) {
  compound_ = std::make_unique<btCompoundShape>(true, 0);
  // The inertia here only fills the slot until rebuild() computes the real one. The mass floor
  // matters because Bullet treats a body of zero mass as static.
  btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass(), kMinMass), nullptr,
                                                compound_.get(), btVector3(1, 1, 1));
  info.m_friction = kFriction;
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(&tag_);
  body_->setDamping(0, 0);  // drag is applied by integrate(), exactly
  // Set on the body already now, because the first rebuild() reads the velocities back from it.
  body_->setLinearVelocity(toBt(rb.storedVelocity_));
  body_->setAngularVelocity(toBt(rb.storedAngularVelocity_));
  tag_.body = this;
  refreshDepth();
}

BodyProxy::~BodyProxy() = default;

// Counts transform ancestors: a root object gets 0, a child of a child gets 2. It also records the
// parent that parentChanged() compares with.
void BodyProxy::refreshDepth() {
  parentSeen_ = rb_->transform().parent();
  depth_ = 0;
  for (const Transform* t = rb_->transform().parent(); t; t = t->parent()) ++depth_;
}

ColliderProxy* BodyProxy::partAt(int childIndex) const {
  if (childIndex < 0 || static_cast<size_t>(childIndex) >= parts.size()) return nullptr;
  return parts[static_cast<size_t>(childIndex)];
}

// Bullet fills the gap with its last child, so child indices may disagree with parts until
// rebuild() numbers them again.
void BodyProxy::forgetPart(ColliderProxy& part) {
  std::erase(parts, &part);
  if (part.shape().shape) compound_->removeChildShape(part.shape().shape.get());
  dirty = true;
}

void BodyProxy::forgetRider(ColliderProxy& rider) { std::erase(riders, &rider); }

bool BodyProxy::parentChanged() const { return rb_->transform().parent() != parentSeen_; }

Pose BodyProxy::objectPose() const {
  const Transform& t = rb_->transform();
  return {t.position(), t.rotation()};
}

// Inverse of bodyTransformFor(). With the centre of mass 1 m above the origin and no rotation, a
// body at y = 3 means an object at y = 2.
Pose BodyProxy::objectPoseOf(const btTransform& bodyTransform) const {
  return toPose(bodyTransform * massFrame_.inverse());
}

btTransform BodyProxy::bodyTransformFor(const Pose& objectPose) const {
  return toBt(objectPose) * massFrame_;
}

void BodyProxy::removeFrom(btDiscreteDynamicsWorld& world) {
  if (!inWorld_) return;
  world.removeRigidBody(body_.get());
  inWorld_ = false;
}

// Leaves the world first, so Bullet never steps a body whose compound has been emptied.
void BodyProxy::releaseShapes(btDiscreteDynamicsWorld& world) {
  removeFrom(world);
  while (compound_->getNumChildShapes() > 0)
    compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
  dirty = true;
}

// Fills the compound in parts order, so that a child index from Bullet can be looked up with
// partAt(), and outputs the inertia about the principal axes. Each part's shape must already be
// built.
void BodyProxy::buildCompound(const btTransform& objectFrame, btVector3& inertia) {
  while (compound_->getNumChildShapes() > 0)
    compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
  const float mass = std::max(rb_->mass(), kMinMass);
  massFrame_.setIdentity();
  if (parts.empty()) {
    // Solid sphere, 2/5 m r^2: a mass of 1 kg gives 0.1 on each axis, so the body can still turn
    // sensibly.
    const float i = 0.4f * mass * kNoColliderRadius * kNoColliderRadius;
    inertia.setValue(i, i, i);
    return;
  }
  const btTransform toObject = objectFrame.inverse();
  float totalVolume = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    ColliderProxy& p = *parts[i];
    p.childIndex = static_cast<int>(i);
    // Kept in the object's frame, before the shift to the centre of mass, because partsChanged()
    // compares against it.
    p.partLocal = toObject * p.placement();
    compound_->addChildShape(p.partLocal, p.shape().shape.get());
    totalVolume += p.shape().volume;
  }
  // The parts share the mass by volume; the centre of mass and principal axes follow.
  std::vector<btScalar> masses;
  // With 10 kg and volumes 1 and 3 the parts weigh 2.5 and 7.5. Meshes and terrain report volume
  // 0, so they weigh nothing beside other parts; if no part has volume the mass is split evenly.
  for (ColliderProxy* p : parts)
    masses.push_back(totalVolume > 0 ? mass * p->shape().volume / totalVolume
                                     : mass / static_cast<float>(parts.size()));
  btTransform principal;
  compound_->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
  // Moves the children so that the compound's origin is the centre of mass and its axes are the
  // principal ones, as Bullet expects. The bounds are recomputed once after the loop rather than
  // per child.
  const btTransform shift = principal.inverse();
  for (size_t i = 0; i < parts.size(); ++i)
    compound_->updateChildTransform(static_cast<int>(i), shift * parts[i]->partLocal, false);
  compound_->recalculateLocalAabb();
  massFrame_ = principal;
}

void BodyProxy::applyMass(const btVector3& inertia) {
  int flags = body_->getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic_) {
    body_->setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    // Bullet takes zero inertia as infinite, so contacts cannot turn the body.
    const btVector3 turn = rb_->freezeRotation() ? btVector3(0, 0, 0) : inertia;
    body_->setMassProps(std::max(rb_->mass(), kMinMass), turn);
  }
  // After setMassProps, which marks a massless body static: a kinematic body is not static.
  body_->setCollisionFlags(flags);
  body_->setAngularFactor(rb_->freezeRotation() ? 0.0f : 1.0f);
  body_->setFlags(BT_DISABLE_WORLD_GRAVITY);  // gravity is applied by integrate(), per body
  body_->setGravity(btVector3(0, 0, 0));
  body_->updateInertiaTensor();
}

// Works outside the world because Bullet chooses a body's collision group and lists when it is
// added, from the flags set by applyMass(). The velocities are read first and restored last.
void BodyProxy::rebuild(btDiscreteDynamicsWorld& world) {
  const Pose pose = objectPose();
  btVector3 linear = body_->getLinearVelocity();
  btVector3 angular = body_->getAngularVelocity();
  removeFrom(world);
  kinematic_ = rb_->isKinematic();
  btVector3 inertia;
  buildCompound(toBt(pose), inertia);
  applyMass(inertia);
  const btTransform t = bodyTransformFor(pose);
  body_->setWorldTransform(t);
  // Bullet derives a kinematic body's velocity from the gap between this and the world transform;
  // leaving the old value would turn a rebuild into a shove.
  body_->setInterpolationWorldTransform(t);
  tag_.owner = &rb_->gameObject();
  tag_.dynamic = !kinematic_;
  tag_.solid = !parts.empty();
  if (kinematic_) linear = angular = btVector3(0, 0, 0);
  if (rb_->freezeRotation()) angular.setZero();
  world.addRigidBody(body_.get());
  body_->setLinearVelocity(linear);
  body_->setAngularVelocity(angular);
  if (kinematic_) {
    // Without colliders nothing can touch it: Bullet need not track its bounds or velocity.
    body_->forceActivationState(parts.empty() ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  } else {
    body_->forceActivationState(ACTIVE_TAG);
    body_->setDeactivationTime(0);
  }
  lastSeen_ = pose;
  // Only the first build sets these; later rebuilds keep the poses that rendering is interpolating
  // between.
  if (!built_) stepStart_ = prev_ = curr_ = pose;
  built_ = true;
  inWorld_ = true;
  dirty = false;
}

bool BodyProxy::partsChanged() const {
  const GameObject& own = rb_->gameObject();
  btTransform toObject;
  bool haveFrame = false;
  for (const ColliderProxy* p : parts) {
    if (p->scaleChanged() || p->parentChanged()) return true;
    // A collider on the body's own object moves with it, so only the scale and parent tests above
    // apply.
    if (&p->collider().gameObject() == &own) continue;
    if (!haveFrame) {
      toObject = toBt(objectPose()).inverse();
      haveFrame = true;
    }
    if (!samePlacement(toObject * p->placement(), p->partLocal)) return true;
  }
  return false;
}

void BodyProxy::syncFromTransform(float maxJump) {
  if (!inWorld_) return;
  const Pose now = objectPose();
  // Remembered so that writeBack() still stores the final pose of a body that falls asleep during
  // the step.
  activeAtStart_ = body_->isActive();
  if (kinematic_) {
    // A kinematic step starts where the last one ended and runs to the transform's present pose.
    stepStart_ = lastSeen_;
    if (samePose(now, lastSeen_)) return;
    const btTransform t = bodyTransformFor(now);
    if (glm::distance(now.position, lastSeen_.position) > maxJump) {
      body_->setInterpolationWorldTransform(t);  // no velocity from a teleport
      stepStart_ = now;
    }
    body_->setWorldTransform(t);
    lastSeen_ = now;
    return;
  }
  stepStart_ = now;
  if (samePose(now, lastSeen_)) return;
  const btTransform t = bodyTransformFor(now);
  body_->setWorldTransform(t);
  body_->setInterpolationWorldTransform(t);
  // A sleeping body would otherwise hang at its new place without falling.
  body_->activate(true);
  activeAtStart_ = true;
  lastSeen_ = now;
}

void BodyProxy::integrate(const btVector3& gravity, float dt) {
  const bool pending = !pendingDelta_.fuzzyZero() || !pendingAccel_.fuzzyZero();
  // Forces aimed at a body that cannot use them are dropped, not saved up. A sleeping dynamic body
  // takes this path only when nothing is pending; a real push wakes it below.
  if (!inWorld_ || kinematic_ || (!body_->isActive() && !pending)) {
    pendingDelta_.setZero();
    pendingAccel_.setZero();
    return;
  }
  if (!body_->isActive()) {
    body_->activate(true);
    activeAtStart_ = true;
  }
  btVector3 v = body_->getLinearVelocity();
  if (rb_->useGravity()) v += gravity * dt;
  v += pendingAccel_ * dt + pendingDelta_;
  // Applied after gravity and pushes, so it slows those too: 10 m/s with drag 0.5 and dt 0.02
  // becomes 9.9. The floor at 0 stops a large drag from reversing the motion.
  v *= std::max(0.0f, 1 - rb_->drag() * dt);
  btVector3 w(0, 0, 0);
  if (!rb_->freezeRotation())
    w = body_->getAngularVelocity() * std::max(0.0f, 1 - rb_->angularDrag() * dt);
  body_->setLinearVelocity(v);
  body_->setAngularVelocity(w);
  pendingDelta_.setZero();
  pendingAccel_.setZero();
}

void BodyProxy::writeBack() {
  if (!inWorld_) return;
  if (kinematic_ || (!activeAtStart_ && !body_->isActive())) {
    // The transform is left alone here; the poses still advance so that interpolation ends at
    // rest.
    prev_ = stepStart_;
    curr_ = lastSeen_;
    return;
  }
  const Pose p = objectPoseOf(body_->getWorldTransform());
  Transform& t = rb_->transform();
  t.setPositionAndRotation(p.position, p.rotation);
  // Read back rather than taken from p, since rounding on the way through the transform could
  // otherwise look like a teleport at the next sync.
  lastSeen_ = objectPose();
  prev_ = stepStart_;
  curr_ = lastSeen_;
}

void BodyProxy::setLinearVelocity(const btVector3& v) {
  body_->setLinearVelocity(v);
  // Setting zero on a sleeping body leaves it asleep.
  if (!v.fuzzyZero()) body_->activate(true);
}

void BodyProxy::setAngularVelocity(const btVector3& w) {
  body_->setAngularVelocity(w);
  if (!w.fuzzyZero()) body_->activate(true);
}

Pose BodyProxy::interpolated(float alpha) const {
  return {lerp(prev_.position, curr_.position, alpha), lerp(prev_.rotation, curr_.rotation, alpha)};
}

}  // namespace eng
