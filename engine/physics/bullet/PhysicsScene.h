#pragma once
// The Bullet world of one PhysicsSystem and the proxies of every enabled body, collider and
// joint in it. Components register here from their enable and disable hooks; structural
// changes (a body's colliders, kinematic switch, mass) are applied lazily, before the next
// step or query. One step: colliders and bodies follow their transforms, forces and drag are
// integrated, Bullet steps once, dynamic bodies write back, then the trigger pass finds this
// step's overlaps and the enter and exit calls go out.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/StaticWatch.h"
#include "engine/physics/bullet/TriggerPass.h"
#include "engine/physics/bullet/TriggerTracker.h"

namespace eng {

class BodyProxy;
class Collider;
class ColliderProxy;
class GameObject;
class JointProxy;
class PairFilter;
class PhysicsDispatcher;
class PhysicsSystem;
class RagdollJoint;
class Rigidbody;

class PhysicsScene {
 public:
  explicit PhysicsScene(PhysicsSystem& system);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  // --- registration, from the components' hooks
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void bodyChanged(Rigidbody& rb);  // kinematic, mass or frozen rotation
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void colliderChanged(Collider& c);  // trigger flag, centre or size
  void addJoint(RagdollJoint& j);
  void removeJoint(RagdollJoint& j);
  void jointChanged(RagdollJoint& j);

  void step(float dt);
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    std::uint32_t layerMask, bool hitTriggers);
  // Applies pending structural changes.
  void flush();

  // --- for the trigger pass
  btDiscreteDynamicsWorld& dynamics() { return *world_; }
  PhysicsDispatcher& dispatcher() { return *dispatcher_; }
  btBroadphaseInterface& broadphase() { return *broadphase_; }
  const std::vector<std::unique_ptr<BodyProxy>>& bodies() const { return bodies_; }
  const std::vector<ColliderProxy*>& terrains() const { return terrains_; }
  const PhysicsSystem& system() const { return *system_; }
  // The collider behind a collision object; `index` picks a part of a body's compound.
  static ColliderProxy* colliderAt(const btCollisionObject* object, int index);
  ColliderProxy* colliderById(std::uint32_t id) const;
  size_t overlapCount() const { return triggers_.overlapCount(); }

 private:
  BodyProxy* nearestBody(const GameObject& obj) const;
  void attach(ColliderProxy& p);
  void detach(ColliderProxy& p);
  void reattach(ColliderProxy& p);
  void rebuildBody(BodyProxy& b);
  void syncColliders();
  void syncBodies();
  void syncJoints();
  void writeBack();
  void sortBodies();
  void dispatch(const std::vector<TriggerTracker::Event>& events);
  void notify(GameObject& obj, Collider& other, std::uint32_t receiver, bool enter);
  bool stillLive(const TriggerTracker::Event& e) const;

  PhysicsSystem* system_;
  // Destroyed in reverse: the world goes first while everything it points at still exists.
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<PhysicsDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<PairFilter> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;  // parents before children
  std::vector<std::unique_ptr<JointProxy>> joints_;
  std::unique_ptr<PhysicsWorld> world_;

  std::unordered_map<std::uint32_t, ColliderProxy*> byId_;
  std::vector<ColliderProxy*> terrains_;
  StaticWatch statics_;
  std::vector<RagdollJoint*> jointComponents_;
  TriggerTracker triggers_;
  TriggerPass triggerPass_;
  std::uint32_t nextId_ = 1;
  bool bodiesDirty_ = false;
  bool orderDirty_ = false;
  bool jointsDirty_ = false;
};

}  // namespace eng
