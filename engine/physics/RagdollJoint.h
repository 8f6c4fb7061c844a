#pragma once
// A joint between this object's body and a connected body (a rag-doll limb and its parent limb),
// or a fixed point in the world when none is connected. The joint's frame is taken from the
// poses when the joint is made: the rest pose is the pose at start. Joined bodies do not collide
// with each other unless enableCollision is set. A joint between two kinematic bodies rests.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace eng {

class JointProxy;
class PhysicsSystem;
class Rigidbody;

enum class JointType {
  Hinge = 0,      // turns about `axis` between lowLimit and highLimit
  ConeTwist = 1,  // swings inside a cone about `axis` (swing1, swing2) and twists (twist)
};

class RagdollJoint : public Component {
  WS_COMPONENT(RagdollJoint)
 public:
  JointType jointType = JointType::ConeTwist;  // 0 hinge, 1 cone-twist
  Ref<Rigidbody> connectedBody;
  Vec3 anchor{0};        // pivot in this object's local space
  Vec3 axis{1, 0, 0};    // hinge axis / twist axis, this object's local space
  float lowLimit = -45;  // hinge, degrees
  float highLimit = 45;  // hinge, degrees
  float swing1 = 30;     // cone half-angle about the first axis across `axis`, degrees
  float swing2 = 30;     // cone half-angle about the second axis across `axis`, degrees
  float twist = 20;      // twist half-angle about `axis`, degrees
  bool enableCollision = false;

  // Rebuilds the joint from the current poses and values (after changing the fields).
  void rebuild();

  void onEnable() override;
  void onDisable() override;

  // Physics-layer bookkeeping (not for game code).
  JointProxy* proxy() const { return proxy_; }
  void setProxy(JointProxy* p) { proxy_ = p; }

 private:
  JointProxy* proxy_ = nullptr;
  PhysicsSystem* system_ = nullptr;
};

}  // namespace eng
