#pragma once
// The physics side of one RagdollJoint: the joint's frame in each body's object space (taken
// once, from the poses when the joint was first made) and the Bullet constraint built from it.
// The constraint is rebuilt whenever either body is (its centre of mass may have moved), and
// is only in the world while one of the bodies is dynamic.
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace eng {

class BodyProxy;
class RagdollJoint;

class JointProxy {
 public:
  JointProxy(RagdollJoint& joint, BodyProxy& own, BodyProxy* connected);
  ~JointProxy();
  JointProxy(const JointProxy&) = delete;
  JointProxy& operator=(const JointProxy&) = delete;

  RagdollJoint& joint() const { return *joint_; }
  bool touches(const BodyProxy* b) const { return b == own_ || b == connected_; }
  // Keeps the constraint matching the bodies: built, in the world while either is dynamic.
  void sync(btDiscreteDynamicsWorld& world);
  // A body was rebuilt: the constraint is made again at the next sync.
  void invalidate(btDiscreteDynamicsWorld& world);
  void removeFrom(btDiscreteDynamicsWorld& world);

 private:
  std::unique_ptr<btTypedConstraint> make() const;
  bool wantsWorld() const;

  RagdollJoint* joint_;
  BodyProxy* own_;
  BodyProxy* connected_;        // null: fixed to the world
  btTransform frameOwn_;        // joint frame in the own object's frame
  btTransform frameConnected_;  // in the connected object's frame, or the world
  std::unique_ptr<btTypedConstraint> constraint_;
  bool inWorld_ = false;
};

}  // namespace eng
