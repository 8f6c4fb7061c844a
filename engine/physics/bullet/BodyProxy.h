#pragma once
// The physics side of one enabled Rigidbody: a Bullet rigid body whose shape is the compound of
// the solid colliders that belong to it, with its centre of mass where those parts put it.
// It keeps what the step needs around Bullet: the pose last seen on the transform (a different
// one means a teleport), the forces waiting for the next step, and the two poses the renderer
// interpolates between.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/Pose.h"
#include "engine/physics/bullet/CollisionTag.h"

namespace eng {

class ColliderProxy;
class Rigidbody;
class Transform;

class BodyProxy {
 public:
  explicit BodyProxy(Rigidbody& rb);
  ~BodyProxy();
  BodyProxy(const BodyProxy&) = delete;
  BodyProxy& operator=(const BodyProxy&) = delete;

  Rigidbody& rigidbody() const { return *rb_; }
  btRigidBody& body() { return *body_; }
  const btRigidBody& body() const { return *body_; }
  bool inWorld() const { return inWorld_; }
  bool kinematic() const { return kinematic_; }  // as built into Bullet
  int depth() const { return depth_; }
  const btTransform& massFrame() const {
    return massFrame_;
  }  // centre of mass in the object's frame
  void refreshDepth();

  // Solid colliders in compound order, and triggers riding on this body.
  std::vector<ColliderProxy*> parts;
  std::vector<ColliderProxy*> riders;
  ColliderProxy* partAt(int childIndex) const;
  // A part leaves: out of the list and the compound now (its shape is about to go); the body
  // is rebuilt before Bullet is next used.
  void forgetPart(ColliderProxy& part);
  void forgetRider(ColliderProxy& rider);
  bool parentChanged() const;

  // Structure (colliders, kinematic, mass, frozen rotation) changed: rebuilt before Bullet is
  // next used.
  bool dirty = true;
  // Removes from, rebuilds and re-adds to the world, keeping the velocity.
  void rebuild(btDiscreteDynamicsWorld& world);
  void removeFrom(btDiscreteDynamicsWorld& world);
  // Out of the world with an empty compound, so the parts' shapes may be replaced.
  void releaseShapes(btDiscreteDynamicsWorld& world);

  // --- one step
  // Before: kinematic bodies take their transform's pose as this step's target (Bullet derives
  // the velocity that pushes others); a dynamic body whose transform changed is teleported.
  // A move farther than maxJump is a teleport for kinematic bodies too.
  void syncFromTransform(float maxJump);
  // True when a part moved on the body, changed scale or left it: the body needs a rebuild.
  bool partsChanged() const;
  void integrate(const btVector3& gravity, float dt);
  // After: a dynamic body writes its pose to the transform.
  void writeBack();

  // --- forces and velocities (Rigidbody's calls)
  void addVelocityChange(const btVector3& dv) { pendingDelta_ += dv; }
  void addAcceleration(const btVector3& a) { pendingAccel_ += a; }
  void setLinearVelocity(const btVector3& v);
  void setAngularVelocity(const btVector3& w);

  Pose objectPose() const;  // the transform's world pose
  Pose currentPose() const { return curr_; }
  Pose interpolated(float alpha) const;

 private:
  Pose objectPoseOf(const btTransform& bodyTransform) const;
  btTransform bodyTransformFor(const Pose& objectPose) const;
  void buildCompound(const btTransform& objectFrame, btVector3& inertia);
  void applyMass(const btVector3& inertia);

  Rigidbody* rb_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  CollisionTag tag_;
  btTransform massFrame_ = btTransform::getIdentity();  // centre of mass in the object's frame
  bool inWorld_ = false;
  bool built_ = false;
  bool kinematic_ = false;
  bool activeAtStart_ = true;
  int depth_ = 0;
  const Transform* parentSeen_ = nullptr;
  Pose lastSeen_;   // the transform's pose when last synced or written
  Pose stepStart_;  // where this step began
  Pose prev_, curr_;
  btVector3 pendingDelta_{0, 0, 0};  // m/s, applied at the next step
  btVector3 pendingAccel_{0, 0, 0};  // m/s^2, applied for the next step
};

}  // namespace eng
