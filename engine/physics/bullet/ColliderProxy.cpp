/*
 * Gives one collider its place in Bullet, either as a part of a body's compound or as a collision
 * object of its own. buildShape() comes first, since both roles use the built shape; then
 * becomePart() or becomeStandalone() sets the role, and detach() undoes it. A part has no object
 * here, so place() and followTransform() do nothing for it.
 */
#include "engine/physics/bullet/ColliderProxy.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/BulletMath.h"

namespace eng {
namespace {

// Bodies asleep against a static collider that moves or goes must not stay hanging in the air.
void wakeTouching(btCollisionWorld& world, const btCollisionObject& obj) {
  const btBroadphaseProxy* self = obj.getBroadphaseHandle();
  // No handle means the object is not in the broadphase, so it has no pairs.
  if (!self) return;
  btBroadphasePairArray& pairs =
      world.getBroadphase()->getOverlappingPairCache()->getOverlappingPairArray();
  // Scans the pairs of the whole world, so the cost grows with the scene and not with this object.
  for (int i = 0; i < pairs.size(); ++i) {
    const btBroadphasePair& pair = pairs[i];
    const btBroadphaseProxy* other = pair.m_pProxy0 == self   ? pair.m_pProxy1
                                     : pair.m_pProxy1 == self ? pair.m_pProxy0
                                                              : nullptr;
    if (!other) continue;
    auto* o = static_cast<btCollisionObject*>(other->m_clientObject);
    if (!o->isStaticOrKinematicObject()) o->activate(true);
  }
}

}  // namespace

ColliderProxy::ColliderProxy(Collider& collider, std::uint32_t id)
    : transform_(&collider.transform()), collider_(&collider), id_(id) {
  tag_.collider = this;
}

ColliderProxy::~ColliderProxy() = default;

bool ColliderProxy::isTerrain() const { return collider_->shapeDesc().kind == ShapeKind::Terrain; }

btTransform ColliderProxy::placement() const {
  const Transform& t = *transform_;
  const btTransform pose(toBt(t.rotation()), toBt(t.position()));
  // The centre is scaled here and then rotated by the pose: centre (0, 1, 0) at scale (1, 3, 1)
  // lies 3 m along the object's own y.
  const btTransform centre(btQuaternion::getIdentity(), toBt(collider_->center() * t.lossyScale()));
  return pose * centre * shape_.offset;
}

void ColliderProxy::buildShape() {
  // Remembered for scaleChanged(); the shape's size and offset hold only for this scale.
  builtScale_ = transform_->lossyScale();
  shape_ = BuiltShape::build(collider_->shapeDesc(), builtScale_);
}

bool ColliderProxy::scaleChanged() const { return !sameVec(transform_->lossyScale(), builtScale_); }

void ColliderProxy::refreshTag() {
  tag_.body = body_;
  tag_.collider = this;
  tag_.owner = &collider_->gameObject();
  tag_.trigger = collider_->isTrigger();
  tag_.dynamic = false;
  tag_.solid = true;
}

// Only records the role; BodyProxy::buildCompound() inserts the shape and sets childIndex.
void ColliderProxy::becomePart(BodyProxy& body) {
  role_ = Role::Part;
  body_ = &body;
  parentSeen_ = transform_->parent();
  refreshTag();
}

void ColliderProxy::becomeStandalone(btCollisionWorld& world, BodyProxy* rider) {
  role_ = Role::Standalone;
  body_ = rider;
  parentSeen_ = transform_->parent();
  hasSweepFrom = false;
  refreshTag();
  if (!shape_.ok()) return;  // an empty mesh: registered, touching nothing
  object_ = std::make_unique<btCollisionObject>();
  object_->setCollisionShape(shape_.shape.get());
  object_->setWorldTransform(placement());
  int flags = rider ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Overlaps are still found, but nothing is pushed.
  if (tag_.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object_->setCollisionFlags(flags);
  // Bullet keeps this address, so the proxy must stay put while the object is in the world.
  object_->setUserPointer(&tag_);
  world.addCollisionObject(object_.get());
  // A static object's bounds are only refreshed when it is moved; a rider is checked every step.
  object_->forceActivationState(rider ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void ColliderProxy::detach(btCollisionWorld& world) {
  if (object_) {
    // Done before removal, which discards the pairs it searches. Riders are skipped because they
    // hold nothing up.
    if (!body_) wakeTouching(world, *object_);
    world.removeCollisionObject(object_.get());
    object_.reset();
  }
  role_ = Role::Detached;
  body_ = nullptr;
  childIndex = -1;
  hasSweepFrom = false;
}

void ColliderProxy::place(btCollisionWorld& world) {
  if (!object_) return;
  // Called twice: now for bodies resting at the old place, and again after the bounds move for
  // those at the new one.
  wakeTouching(world, *object_);
  object_->setWorldTransform(placement());
  world.updateSingleAabb(object_.get());
  wakeTouching(world, *object_);
}

void ColliderProxy::followTransform() {
  // The bounds are left to Bullet's own update, which covers active objects.
  if (object_) object_->setWorldTransform(placement());
}

}  // namespace eng
