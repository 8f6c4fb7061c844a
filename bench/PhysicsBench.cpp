// One physics step of a level-sized scene, trigger work included: a height-field terrain, 500
// static boxes, 60 trigger rings of 8 boxes each, the flyer circling through the rings at
// 250 m/s with a solid capsule and 4 sensors, and its 11 rag-doll limbs riding along kinematic
// with their colliders off (as the flyer's start-up leaves them).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

namespace {

using namespace eng;

constexpr float kStep = 0.02f;   // s
constexpr float kSize = 1024;    // m, terrain edge
constexpr float kCircle = 400;   // m, radius of the flight around the centre
constexpr float kAltitude = 80;  // m
constexpr float kSpeed = 250;    // m/s
constexpr int kRings = 60;
constexpr int kRingParts = 8;
constexpr float kRingRadius = 3;  // m: the wing-tip sensors clip the ring's sides

float groundHeight(float x, float z) { return 8 * std::sin(x * 0.01f) * std::cos(z * 0.013f); }

class Level {
 public:
  Level() {
    physics_ = world_.system<PhysicsSystem>();
    terrain();
    boxes();
    rings();
    flyer();
    Physics::ignoreLayerCollision(world_, 8, 8, true);
    world_.frame(0);  // starts; the first step builds everything
    step();
  }

  // What the flyer's physics-step hook does, then the step: aim the velocity at the next point
  // of the circle (so the flight never drifts off it) and turn the flyer along it.
  void step() {
    angle_ += kSpeed / kCircle * kStep;
    const Vec3 next{kCircle * std::cos(angle_), kAltitude, kCircle * std::sin(angle_)};
    const Vec3 v = (next - flyer_->transform().position()) / kStep;
    flyer_->transform().setRotation(lookRotation(v));
    body_->setVelocity(v);
    physics_->onPhysicsStep(world_, kStep);
  }

 private:
  GameObject& make(const std::string& name, const Vec3& at, GameObject* parent = nullptr) {
    GameObject& g = world_.createObject(name, parent);
    g.transform().setPosition(at);
    return g;
  }

  void terrain() {
    GameObject& t = make("Ground", {-kSize / 2, 0, -kSize / 2});
    const int n = 129;
    const float cell = kSize / static_cast<float>(n - 1);
    std::vector<float> h;
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x)
        h.push_back(groundHeight(static_cast<float>(x) * cell, static_cast<float>(z) * cell));
    t.addComponent<TerrainCollider>().setHeights(n, n, std::move(h), {cell, cell});
  }

  void boxes() {
    for (int i = 0; i < 500; ++i) {
      const float x = world_.random().range(-kSize / 2, kSize / 2);
      const float z = world_.random().range(-kSize / 2, kSize / 2);
      const Vec3 size{world_.random().range(2.0f, 10.0f), world_.random().range(2.0f, 30.0f),
                      world_.random().range(2.0f, 10.0f)};
      GameObject& b = make("Rock", {x, groundHeight(x, z) + size.y / 2, z});
      b.transform().setRotation(fromEuler(0, world_.random().range(0.0f, 360.0f), 0));
      b.addComponent<BoxCollider>().setSize(size);
    }
  }

  void rings() {
    for (int r = 0; r < kRings; ++r) {
      const float a = (static_cast<float>(r) + 0.5f) * 2 * kPi / kRings;
      GameObject& ring = make("Ring", {kCircle * std::cos(a), kAltitude, kCircle * std::sin(a)});
      ring.setTag("Checkpoint");
      ring.transform().setRotation(lookRotation({-std::sin(a), 0, std::cos(a)}));
      for (int p = 0; p < kRingParts; ++p) {
        const float b = static_cast<float>(p) * 2 * kPi / kRingParts;
        GameObject& part = make("Part", {}, &ring);
        part.transform().setLocalPosition(
            {kRingRadius * std::cos(b), kRingRadius * std::sin(b), 0});
        part.transform().setLocalRotation(angleAxis(b * kRad2Deg, kForward));
        auto& box = part.addComponent<BoxCollider>();
        box.setSize({0.4f, 2.4f, 0.4f});
        box.setTrigger(true);
      }
    }
  }

  void flyer() {
    flyer_ = &make("Flyer", {kCircle, kAltitude, 0});
    flyer_->setLayer(8);
    body_ = &flyer_->addComponent<Rigidbody>();
    body_->setFreezeRotation(true);
    auto& capsule = flyer_->addComponent<CapsuleCollider>();
    capsule.setRadius(0.3f);
    capsule.setHeight(1.8f);
    capsule.setDirection(CapsuleCollider::Z);
    const Vec3 sensors[] = {{0, 0, 1}, {-2.9f, 0, 0}, {2.9f, 0, 0}, {0, -0.4f, 0}};
    for (const Vec3& at : sensors) {
      GameObject& s = make("Sensor", flyer_->transform().transformPoint(at), flyer_);
      s.setLayer(8);
      auto& box = s.addComponent<BoxCollider>();
      box.setSize(Vec3(0.5f));
      box.setTrigger(true);
    }
    limbs();
  }

  void limbs() {
    GameObject* parent = flyer_;
    Rigidbody* connected = nullptr;
    for (int i = 0; i < 11; ++i) {
      GameObject& limb =
          make("Limb", flyer_->transform().transformPoint({0, 0.1f * static_cast<float>(i), 0}),
               i < 3 ? parent : flyer_);
      limb.setLayer(8);
      auto& c = limb.addComponent<CapsuleCollider>();
      c.setRadius(0.08f);
      c.setHeight(0.4f);
      auto& rb = limb.addComponent<Rigidbody>();
      rb.setKinematic(true);
      rb.setUseGravity(false);
      c.setEnabled(false);
      if (connected) {
        auto& j = limb.addComponent<RagdollJoint>();
        j.connectedBody = connected;
        j.jointType = i % 2 ? JointType::Hinge : JointType::ConeTwist;
        j.rebuild();
      }
      parent = &limb;
      connected = &rb;
    }
  }

  World world_{WorldOptions{}};
  PhysicsSystem* physics_ = nullptr;
  GameObject* flyer_ = nullptr;
  Rigidbody* body_ = nullptr;
  float angle_ = 0;
};

void physics_step_level_us(benchmark::State& state) {
  Level level;
  for (int i = 0; i < 200; ++i) level.step();  // settle the broadphase
  for (auto _ : state) level.step();
}
BENCHMARK(physics_step_level_us)->Unit(benchmark::kMicrosecond);

}  // namespace
