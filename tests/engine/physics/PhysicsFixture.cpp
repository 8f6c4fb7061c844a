/*
 * Builds small scenes from objects, boxes and bodies, and keeps a text record of trigger calls.
 * The larger builders rest on the small ones: flyer() makes a body held at one velocity and hangs
 * a trigger box on a child, while ground() is a box without a body. A test adds a journal to an
 * object, runs steps and compares the recorded lines, which stand in call order.
 */
#include "PhysicsFixture.h"

#include <algorithm>

namespace physics_test {

using namespace eng;

WS_REGISTER(TriggerJournal) {}
WS_REGISTER(HoldVelocity) {}

int TriggerJournal::enters() const {
  return static_cast<int>(std::count_if(
      calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("enter "); }));
}

void TriggerJournal::onTriggerEnter(Component& other) {
  calls.push_back("enter " + other.gameObject().name() + "/" + other.gameObject().tag());
  // The entry is written before either object is switched off, so a deactivating journal still
  // keeps the call that set it off.
  if (deactivateOtherOnEnter) other.gameObject().setActive(false);
  if (deactivateSelfOnEnter) gameObject().setActive(false);
}

void TriggerJournal::onTriggerExit(Component& other) {
  calls.push_back("exit " + other.gameObject().name() + "/" + other.gameObject().tag());
}

void HoldVelocity::onPhysicsStep() {
  if (auto* rb = gameObject().getComponent<Rigidbody>()) rb->setVelocity(velocity);
}

GameObject& PhysicsFixture::make(const std::string& name, const Vec3& position,
                                 GameObject* parent) {
  GameObject& g = world().createObject(name, parent);
  g.transform().setPosition(position);
  return g;
}

BoxCollider& PhysicsFixture::box(GameObject& obj, const Vec3& size, bool trigger) {
  auto& b = obj.addComponent<BoxCollider>();
  b.setSize(size);
  b.setTrigger(trigger);
  return b;
}

Rigidbody& PhysicsFixture::body(GameObject& obj, bool gravity, bool kinematic) {
  auto& rb = obj.addComponent<Rigidbody>();
  rb.setUseGravity(gravity);
  rb.setKinematic(kinematic);
  return rb;
}

GameObject& PhysicsFixture::ground(float top, const std::string& name) {
  // The slab is 1 m thick, so top = 0 puts its centre at y = -0.5.
  GameObject& g = make(name, {0, top - 0.5f, 0});
  box(g, {100, 1, 100});
  return g;
}

GameObject& PhysicsFixture::flyer(const Vec3& position, const Vec3& velocity,
                                  const Vec3& sensorSize) {
  GameObject& f = make("Flyer", position);
  body(f, false);
  f.addComponent<HoldVelocity>().velocity = velocity;
  GameObject& s = make("Sensor", position, &f);
  box(s, sensorSize, true);
  return f;
}

}  // namespace physics_test
