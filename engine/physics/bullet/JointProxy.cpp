/*
 * Turns one joint description into a Bullet hinge or cone-twist constraint. The constructor
 * records the joint frame relative to each body, make() converts it to Bullet's mass-centred
 * frames, and sync() builds, adds or removes the constraint as the bodies change.
 */
#include "engine/physics/bullet/JointProxy.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/BulletMath.h"

namespace eng {
namespace {

// Bullet turns a hinge about its frame's z axis and twists a cone-twist joint about x.
btTransform jointFrameInWorld(const RagdollJoint& j) {
  const Transform& t = j.transform();
  Vec3 axis = normalized(t.rotation() * j.axis);
  // An axis too short to normalize falls back to the object's right; a unit axis gives 1 here,
  // well over 0.5.
  if (glm::dot(axis, axis) < 0.5f) axis = t.rotation() * kRight;
  const Vec3 frameAxis = j.jointType == JointType::Hinge ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
  const Quat turn = glm::rotation(frameAxis, axis);
  return btTransform(toBt(turn), toBt(t.transformPoint(j.anchor)));
}

}  // namespace

JointProxy::JointProxy(RagdollJoint& joint, BodyProxy& own, BodyProxy* connected)
    : joint_(&joint), own_(&own), connected_(connected) {
  const btTransform world = jointFrameInWorld(joint);
  // Dividing out the object's pose leaves a local frame: for an unrotated object at x = 2 with the
  // anchor at x = 3, it sits at x = 1.
  frameOwn_ = toBt(own.objectPose()).inverse() * world;
  frameConnected_ = connected ? toBt(connected->objectPose()).inverse() * world : world;
}

JointProxy::~JointProxy() = default;

std::unique_ptr<btTypedConstraint> JointProxy::make() const {
  btRigidBody& a = own_->body();
  // Bullet measures constraint frames from the centre of mass, so an anchor 0.5 up with the mass
  // frame 0.2 up ends at 0.3.
  const btTransform fa = own_->massFrame().inverse() * frameOwn_;
  const btTransform fb =
      connected_ ? connected_->massFrame().inverse() * frameConnected_ : frameConnected_;
  const RagdollJoint& j = *joint_;
  // Fixed to the world: Bullet's fixed body, with the frame kept in world space.
  btRigidBody& b = connected_ ? connected_->body() : btTypedConstraint::getFixedBody();
  if (j.jointType == JointType::Hinge) {
    auto h = std::make_unique<btHingeConstraint>(a, b, fa, fb);
    h->setLimit(j.lowLimit * kDeg2Rad, j.highLimit * kDeg2Rad);
    return h;
  }
  auto c = std::make_unique<btConeTwistConstraint>(a, b, fa, fb);
  c->setLimit(j.swing1 * kDeg2Rad, j.swing2 * kDeg2Rad, j.twist * kDeg2Rad);
  return c;
}

bool JointProxy::wantsWorld() const {
  if (!own_->inWorld() || (connected_ && !connected_->inWorld())) return false;
  return !own_->kinematic() || (connected_ && !connected_->kinematic());
}

void JointProxy::sync(btDiscreteDynamicsWorld& world) {
  const bool want = wantsWorld();
  if (want && !constraint_) constraint_ = make();
  if (want && !inWorld_) {
    // Bullet's second argument turns off contacts between the linked bodies, hence the negation.
    world.addConstraint(constraint_.get(), !joint_->enableCollision);
    inWorld_ = true;
  } else if (!want && inWorld_) {
    removeFrom(world);
  }
}

void JointProxy::removeFrom(btDiscreteDynamicsWorld& world) {
  if (inWorld_ && constraint_) world.removeConstraint(constraint_.get());
  inWorld_ = false;
}

// The world keeps a raw pointer, so the constraint leaves it before being destroyed.
void JointProxy::invalidate(btDiscreteDynamicsWorld& world) {
  removeFrom(world);
  constraint_.reset();
}

}  // namespace eng
