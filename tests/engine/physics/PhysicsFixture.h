#pragma once
// Small physics scenes built in code: objects with boxes, bodies and sensors, a trigger journal,
// and exact physics steps.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "harness/WorldFixture.h"

namespace physics_test {

// Writes every trigger call it receives as "enter Name/Tag" or "exit Name/Tag" (the other
// collider's object). Optionally deactivates its own object, or the other one, on entering.
class TriggerJournal : public eng::Component {
  WS_COMPONENT(TriggerJournal)
 public:
  std::vector<std::string> calls;
  bool deactivateSelfOnEnter = false;
  bool deactivateOtherOnEnter = false;
  int enters() const;
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerExit(eng::Component& other) override;
};

// Sets its body's velocity in every physics-step hook, as the flyer does.
class HoldVelocity : public eng::Component {
  WS_COMPONENT(HoldVelocity)
 public:
  eng::Vec3 velocity{0};
  void onPhysicsStep() override;
};

class PhysicsFixture : public testing_support::WorldFixture {
 protected:
  static constexpr float kDt = 0.02f;

  eng::GameObject& make(const std::string& name, const eng::Vec3& position,
                        eng::GameObject* parent = nullptr);
  eng::BoxCollider& box(eng::GameObject& obj, const eng::Vec3& size, bool trigger = false);
  eng::Rigidbody& body(eng::GameObject& obj, bool gravity = true, bool kinematic = false);
  // A static slab whose top face lies at y = top.
  eng::GameObject& ground(float top = 0, const std::string& name = "Ground");
  // A body without solid colliders, flying at `velocity` (held every step, no gravity), with a
  // trigger box child as its sensor.
  eng::GameObject& flyer(const eng::Vec3& position, const eng::Vec3& velocity,
                         const eng::Vec3& sensorSize);
  TriggerJournal& journal(eng::GameObject& obj) { return obj.addComponent<TriggerJournal>(); }
  eng::PhysicsSystem& physics() { return *world().system<eng::PhysicsSystem>(); }
  void steps(int n) { physicsSteps(n); }
};

}  // namespace physics_test
