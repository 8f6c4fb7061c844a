/*
 * Keeps Bullet's objects in step with the engine's components and delivers trigger calls.
 * Registration gives a component a proxy or sets dirty flags; flush() later settles them in a
 * fixed order, rebuilt bodies, then sorting, then joints, because a rebuild drops the constraints
 * on that body. step() brings transforms in, simulates, writes poses back, and hands trigger
 * overlaps to the components last. Colliders are named by id in trigger events, so one removed by
 * a handler is noticed instead of followed.
 */
#include "engine/physics/bullet/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/JointProxy.h"
#include "engine/physics/bullet/PairFilter.h"
#include "engine/physics/bullet/PhysicsDispatcher.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace eng {
namespace {
constexpr int kPoolSize = 1024;  // manifolds and algorithms before Bullet falls back to the heap
constexpr float kLongestRay = 1e5f;  // m: an unlimited ray stops here

// Destroys the proxy, so callers clear the component's pointer first and don't use p afterwards.
template <typename T, typename P>
void eraseOwned(std::vector<std::unique_ptr<T>>& v, const P* p) {
  std::erase_if(v, [p](const std::unique_ptr<T>& x) { return x.get() == p; });
}
}  // namespace

PhysicsScene::PhysicsScene(PhysicsSystem& system) : system_(&system) {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
  dispatcher_ = std::make_unique<PhysicsDispatcher>(config_.get(), system.layers());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  filter_ = std::make_unique<PairFilter>();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<PhysicsWorld>(bodies_, dispatcher_.get(), broadphase_.get(),
                                          solver_.get(), config_.get());
  world_->setGravity(btVector3(0, 0, 0));  // each body's gravity is applied by the engine
  world_->setForceUpdateAllAabbs(false);   // static bounds are refreshed when they move
}

// The world's objects are all destroyed by now (each unregistered in its disable hook); whatever
// is left is taken out of Bullet without touching components.
PhysicsScene::~PhysicsScene() {
  // Constraints refer to the bodies they join, so they go before any body does.
  for (auto& j : joints_) j->removeFrom(*world_);
  joints_.clear();
  for (auto& c : colliders_)
    if (c->object()) world_->removeCollisionObject(c->object());
  for (auto& b : bodies_) b->removeFrom(*world_);
  world_.reset();
}

// ---------------------------------------------------------------- colliders

BodyProxy* PhysicsScene::nearestBody(const GameObject& obj) const {
  // Starts at the object itself. A Rigidbody without a proxy isn't registered here and is passed
  // over, so the search goes on to the body above it.
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->proxy())
      return rb->proxy();
  return nullptr;
}

// Picks one of three roles: a convex solid under a body joins its compound, a trigger under a body
// rides on it, and the rest stand alone and are watched by statics_. The shape is built first
// because convex() helps decide between them.
void PhysicsScene::attach(ColliderProxy& p) {
  p.buildShape();
  Collider& c = p.collider();
  BodyProxy* body = nearestBody(c.gameObject());
  if (body && !c.isTrigger() && p.shape().convex()) {
    p.becomePart(*body);
    body->parts.push_back(&p);
    body->dirty = true;
    bodiesDirty_ = true;
    return;
  }
  // Meshes and height fields stay static even under a body; triggers ride on theirs.
  BodyProxy* rider = body && c.isTrigger() ? body : nullptr;
  p.becomeStandalone(*world_, rider);
  if (rider)
    rider->riders.push_back(&p);
  else
    statics_.add(p);
  if (p.object() && p.isTerrain()) terrains_.push_back(&p);
}

// Undoes attach() for whichever role p had; removing it from a list it isn't in does nothing. The
// body is told while p still knows its body and role.
void PhysicsScene::detach(ColliderProxy& p) {
  if (BodyProxy* b = p.body()) {
    if (p.role() == ColliderProxy::Role::Part) {
      b->forgetPart(p);
      bodiesDirty_ = true;
    } else {
      b->forgetRider(p);
    }
  }
  std::erase(terrains_, &p);
  statics_.remove(p);
  p.detach(*world_);
}

void PhysicsScene::reattach(ColliderProxy& p) {
  detach(p);
  attach(p);
}

void PhysicsScene::addCollider(Collider& c) {
  if (c.proxy()) return;
  // Ids count up from 1, so short of a 32-bit wrap the id of a removed collider finds nothing
  // rather than a newcomer.
  auto owned = std::make_unique<ColliderProxy>(c, nextId_++);
  ColliderProxy& p = *owned;
  c.setProxy(&p);
  byId_[p.id()] = &p;
  colliders_.push_back(std::move(owned));
  attach(p);
}

void PhysicsScene::removeCollider(Collider& c) {
  ColliderProxy* p = c.proxy();
  if (!p) return;
  detach(*p);
  triggers_.forget(p->id());
  byId_.erase(p->id());
  c.setProxy(nullptr);
  eraseOwned(colliders_, p);
}

void PhysicsScene::colliderChanged(Collider& c) {
  if (ColliderProxy* p = c.proxy()) reattach(*p);
}

ColliderProxy* PhysicsScene::colliderAt(const btCollisionObject* object, int index) {
  const CollisionTag* tag = CollisionTag::of(object);
  if (!tag) return nullptr;
  // A tag with its own collider ignores the index, which for a mesh may be a triangle number; only
  // a compound uses it to choose a part.
  if (tag->collider) return tag->collider;
  return tag->body ? tag->body->partAt(index) : nullptr;
}

ColliderProxy* PhysicsScene::colliderById(std::uint32_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- bodies

void PhysicsScene::addBody(Rigidbody& rb) {
  if (rb.proxy()) return;
  auto owned = std::make_unique<BodyProxy>(rb);
  BodyProxy& b = *owned;
  // Set before the loop below, since nearestBody() only sees bodies with a proxy.
  rb.setProxy(&b);
  bodies_.push_back(std::move(owned));
  bodiesDirty_ = orderDirty_ = jointsDirty_ = true;
  // Colliders below whose nearest body is now this one move over to it.
  for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true))
    if (ColliderProxy* p = c->proxy(); p && nearestBody(c->gameObject()) == &b) reattach(*p);
}

void PhysicsScene::removeBody(Rigidbody& rb) {
  BodyProxy* b = rb.proxy();
  if (!b) return;
  // Clearing the component's proxy pointer marks the joint for the erase below. The RagdollJoint
  // stays in jointComponents_, so syncJoints() can make a new proxy when the body returns.
  for (auto& j : joints_)
    if (j->touches(b)) {
      j->removeFrom(*world_);
      j->joint().setProxy(nullptr);
    }
  std::erase_if(joints_, [](const std::unique_ptr<JointProxy>& j) { return !j->joint().proxy(); });
  // Copied because detach() edits the body's own lists.
  std::vector<ColliderProxy*> moving = b->parts;
  moving.insert(moving.end(), b->riders.begin(), b->riders.end());
  for (ColliderProxy* p : moving) detach(*p);
  b->removeFrom(*world_);
  rb.setProxy(nullptr);
  eraseOwned(bodies_, b);
  jointsDirty_ = true;
  // With the proxy pointer cleared, nearestBody() passes over this body, so each collider gets a
  // new role under the next body above, or without one.
  for (ColliderProxy* p : moving) attach(*p);
}

void PhysicsScene::bodyChanged(Rigidbody& rb) {
  if (BodyProxy* b = rb.proxy()) {
    b->dirty = true;
    bodiesDirty_ = true;
  }
}

void PhysicsScene::rebuildBody(BodyProxy& b) {
  b.rebuild(*world_);
  for (auto& j : joints_)
    if (j->touches(&b)) j->invalidate(*world_);
  // invalidate() only drops constraints; this flag has syncJoints() build them again.
  jointsDirty_ = true;
}

void PhysicsScene::sortBodies() {
  for (auto& b : bodies_) b->refreshDepth();
  // Ascending depth puts parents before children, and the stable sort keeps bodies of equal depth
  // in their former order.
  std::stable_sort(bodies_.begin(), bodies_.end(),
                   [](const auto& a, const auto& b) { return a->depth() < b->depth(); });
  orderDirty_ = false;
}

// ---------------------------------------------------------------- joints

void PhysicsScene::addJoint(RagdollJoint& j) {
  if (std::find(jointComponents_.begin(), jointComponents_.end(), &j) == jointComponents_.end())
    jointComponents_.push_back(&j);
  jointsDirty_ = true;
}

void PhysicsScene::removeJoint(RagdollJoint& j) {
  std::erase(jointComponents_, &j);
  if (JointProxy* p = j.proxy()) {
    p->removeFrom(*world_);
    j.setProxy(nullptr);
    eraseOwned(joints_, p);
  }
}

void PhysicsScene::jointChanged(RagdollJoint& j) {
  // Destroying the proxy makes the joint take its frames again from the bodies' present poses,
  // which a mere body rebuild doesn't do.
  removeJoint(j);
  addJoint(j);
}

void PhysicsScene::syncJoints() {
  for (RagdollJoint* j : jointComponents_) {
    if (j->proxy()) continue;
    Rigidbody* own = j->gameObject().getComponent<Rigidbody>();
    BodyProxy* a = own ? own->proxy() : nullptr;
    // A joint whose bodies aren't ready is skipped but stays listed, to be tried again whenever
    // the flag is next set.
    if (!a || !a->inWorld()) continue;
    BodyProxy* b = nullptr;
    if (Rigidbody* other = j->connectedBody.get()) {
      b = other->proxy();
      // A named body that isn't ready means waiting; leaving b null would pin the joint to the
      // world instead.
      if (!b || !b->inWorld() || b == a) continue;
    }
    auto owned = std::make_unique<JointProxy>(*j, *a, b);
    j->setProxy(owned.get());
    joints_.push_back(std::move(owned));
  }
  for (auto& j : joints_) j->sync(*world_);
  jointsDirty_ = false;
}

// ---------------------------------------------------------------- the step

void PhysicsScene::flush() {
  if (bodiesDirty_) {
    bodiesDirty_ = false;
    for (auto& b : bodies_)
      if (b->dirty) rebuildBody(*b);
  }
  for (auto& b : bodies_)
    if (b->parentChanged()) orderDirty_ = true;
  if (orderDirty_) sortBodies();
  if (jointsDirty_) syncJoints();
}

void PhysicsScene::syncColliders() {
  // Copied: attaching anew changes the watch list.
  std::vector<ColliderProxy*> changed = statics_.sync(*world_);
  // Gathered first and reattached afterwards, since reattach() edits the parts and riders being
  // walked here.
  for (auto& b : bodies_) {
    for (ColliderProxy* p : b->parts)
      if (p->parentChanged()) changed.push_back(p);
    for (ColliderProxy* p : b->riders)
      if (p->parentChanged() || p->scaleChanged()) changed.push_back(p);
  }
  for (ColliderProxy* p : changed) reattach(*p);  // its nearest body or its shape changed
}

void PhysicsScene::syncBodies() {
  const float maxJump = system_->maxSweepDistance();
  for (auto& b : bodies_) {
    if (b->partsChanged()) {
      b->releaseShapes(*world_);  // before the parts' old shapes go
      for (ColliderProxy* p : b->parts)
        if (p->scaleChanged()) p->buildShape();
      rebuildBody(*b);
    }
    b->syncFromTransform(maxJump);
  }
  // A rebuild in the loop dropped its joint constraints; without this they would be missing from
  // the coming step.
  if (jointsDirty_) syncJoints();
}

void PhysicsScene::writeBack() {
  // Parents come first, so a parent's transform is already in place when a child body below it
  // writes its own.
  for (auto& b : bodies_) b->writeBack();
}

void PhysicsScene::step(float dt) {
  flush();
  syncColliders();
  // syncColliders() may have moved parts between bodies, and those compounds must be rebuilt
  // before the bodies are synced.
  flush();
  syncBodies();
  const btVector3 gravity = toBt(system_->gravity());
  for (auto& b : bodies_) b->integrate(gravity, dt);
  world_->stepSimulation(dt, 0);  // exactly one step of dt
  writeBack();
  // Overlaps are looked for after writeBack(), and the calls go out last, when the pass is over
  // and handlers may alter the scene.
  triggers_.begin();
  triggerPass_.run(*this, triggers_);
  dispatch(triggers_.finish());
}

// ---------------------------------------------------------------- trigger calls

bool PhysicsScene::stillLive(const TriggerTracker::Event& e) const {
  return colliderById(e.a) && colliderById(e.b);
}

void PhysicsScene::notify(GameObject& obj, Collider& other, std::uint32_t receiver, bool enter) {
  // Listed up front, because a handler that adds a component would change the container being
  // walked.
  std::vector<Component*> list;
  list.reserve(obj.components().size());
  for (const auto& c : obj.components()) list.push_back(c.get());
  for (Component* c : list) {
    // A call before this one deactivated the receiving object: it gets nothing more.
    if (!colliderById(receiver)) return;
    if (!c->isActiveAndEnabled()) continue;
    if (enter)
      c->onTriggerEnter(other);
    else
      c->onTriggerExit(other);
  }
}

void PhysicsScene::dispatch(const std::vector<TriggerTracker::Event>& events) {
  for (const TriggerTracker::Event& e : events) {
    // Dropped when an earlier event's calls deactivated either side (a ring counts once).
    if (!stillLive(e)) continue;
    Collider& a = colliderById(e.a)->collider();
    Collider& b = colliderById(e.b)->collider();
    // Both sides hear of an event once it is under way, even if the first side's calls
    // deactivated the second's partner.
    notify(a.gameObject(), b, e.a, e.enter);
    notify(b.gameObject(), a, e.b, e.enter);
  }
}

// ---------------------------------------------------------------- queries

namespace {
struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
  NearestRay(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
  // Layer 3 with mask 8: 8 >> 3 is 1, so the object is tested. Bodies without colliders and,
  // unless asked for, triggers are left out.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const CollisionTag* t =
        CollisionTag::of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!t || !t->solid || (t->trigger && !hitTriggers)) return false;
    return ((layerMask >> t->layer()) & 1u) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound hit Bullet passes the child's index in the triangle field, which colliderAt()
    // uses to find the part.
    part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;  // every call is nearer
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  std::uint32_t layerMask;
  bool hitTriggers;
  int part = -1;
};
}  // namespace

std::optional<RaycastHit> PhysicsScene::raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                bool hitTriggers) {
  flush();
  const Vec3 dir = normalized(direction);
  const float length =
      std::isfinite(maxDistance) ? std::min(maxDistance, kLongestRay) : kLongestRay;
  // A unit vector gives 1, so under 0.5 means there was no direction to follow.
  if (glm::dot(dir, dir) < 0.5f || !(length > 0)) return std::nullopt;
  const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
  NearestRay ray(from, to, layerMask, hitTriggers);
  world_->rayTest(from, to, ray);
  if (!ray.hasHit()) return std::nullopt;
  ColliderProxy* p = colliderAt(ray.m_collisionObject, ray.part);
  if (!p) return std::nullopt;
  RaycastHit hit;
  hit.point = toVec3(ray.m_hitPointWorld);
  hit.normal = normalized(toVec3(ray.m_hitNormalWorld));
  // The fraction runs along the clamped segment: 0.25 of a 40 m ray is 10 m.
  hit.distance = ray.m_closestHitFraction * length;
  hit.collider = &p->collider();
  hit.rigidbody = p->body() ? &p->body()->rigidbody() : nullptr;
  return hit;
}

}  // namespace eng
