#pragma once
// A physics body on an object. Dynamic bodies are moved by the simulation and write their pose
// to the transform after each step; setting the transform (or moving a parent) teleports the
// body there at the next step, keeping its velocity. Kinematic bodies follow their transform
// (tweens, animation) and push dynamic bodies out of the way; the simulation never moves them.
//
// Each step, for a dynamic body: v += gravity * dt (if it uses gravity) + accumulated force
// terms, then v *= max(0, 1 - drag * dt); the same for the angular velocity with angularDrag.
#include "engine/render/PoseSmoothing.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Pose.h"

namespace eng {

class BodyProxy;
class PhysicsSystem;

enum class ForceMode {
  Force,           // N, continuous: v += F * dt / mass at the next step
  Acceleration,    // m/s^2, continuous: v += a * dt
  Impulse,         // N s, at once: v += J / mass at the next step
  VelocityChange,  // m/s: v += dv at the next step
};

class Rigidbody : public Component, public InterpolatedPoseProvider {
  WS_COMPONENT(Rigidbody)
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float kg);
  float drag() const { return drag_; }
  void setDrag(float perSecond);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float perSecond);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool on);
  // The simulation never turns a body with frozen rotation (its transform still may).
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);
  // Motion smoothing: the renderer draws interpolatedPose(world.physicsAlpha()).
  bool interpolate() const { return interpolate_; }
  void setInterpolate(bool on) { interpolate_ = on; }

  // m/s. Reads zero and ignores writes while kinematic.
  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  // rad/s about the axis (the engine's angleAxis sense). Zero while kinematic or frozen.
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& w);
  // Ignored while kinematic or not in a world.
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);

  // The pose after the last step, and the pose between the last two steps (alpha 0..1: 0 the
  // older, 1 the newer). Without interpolation, or outside the simulation, the transform's pose.
  Pose pose() const;
  Pose interpolatedPose(float alpha) const;
  // For the renderer's motion smoothing: false unless flagged, simulated and in the world.
  bool interpolatedWorldPose(float alpha, Vec3& position, Quat& rotation) override;
  bool isSleeping() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;

  // Physics-layer bookkeeping (not for game code).
  BodyProxy* proxy() const { return proxy_; }
  void setProxy(BodyProxy* p) { proxy_ = p; }

 private:
  friend class BodyProxy;  // reads the stored velocities when the body enters the world

  float mass_ = 1;             // kg
  float drag_ = 0;             // 1/s
  float angularDrag_ = 0.05f;  // 1/s
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotation_ = false;
  bool interpolate_ = false;
  Vec3 storedVelocity_{0};  // kept while out of the simulation
  Vec3 storedAngularVelocity_{0};
  BodyProxy* proxy_ = nullptr;
  PhysicsSystem* system_ = nullptr;  // while registered
};

}  // namespace eng
