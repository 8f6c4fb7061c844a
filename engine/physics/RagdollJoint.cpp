/*
 * Registers a joint with the physics scene while it is enabled and removes it on disabling. The
 * joint's settings are public fields, so writing one notifies nobody; rebuild() passes the change
 * on.
 */
#include "engine/physics/RagdollJoint.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/PhysicsScene.h"

namespace eng {

WS_REGISTER(RagdollJoint) {
  t.field("jointType", &RagdollJoint::jointType)
      .field("connectedBody", &RagdollJoint::connectedBody)
      .field("anchor", &RagdollJoint::anchor)
      .field("axis", &RagdollJoint::axis)
      .field("lowLimit", &RagdollJoint::lowLimit)
      .field("highLimit", &RagdollJoint::highLimit)
      .field("swing1", &RagdollJoint::swing1)
      .field("swing2", &RagdollJoint::swing2)
      .field("twist", &RagdollJoint::twist)
      .field("enableCollision", &RagdollJoint::enableCollision);
}

void RagdollJoint::onEnable() {
  system_ = world().system<PhysicsSystem>();
  if (system_) system_->scene().addJoint(*this);
}

void RagdollJoint::onDisable() {
  if (system_) system_->scene().removeJoint(*this);
  system_ = nullptr;
}

void RagdollJoint::rebuild() {
  // system_ is set only between onEnable and onDisable, so a rebuild outside that span does
  // nothing.
  if (system_) system_->scene().jointChanged(*this);
}

}  // namespace eng
