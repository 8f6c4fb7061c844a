// Trigger enter and exit: once per overlap, to the components of both objects, with the other
// collider; deactivation and disabling end overlaps silently; an object deactivated by a call
// gets no more calls in that dispatch.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace eng;
using physics_test::PhysicsFixture;
using physics_test::TriggerJournal;
using Calls = std::vector<std::string>;

namespace {

class TriggerTest : public PhysicsFixture {
 protected:
  // A gate trigger 2 m deep at z = 10 and a flyer with a 1 m sensor heading through it.
  void SetUp() override {
    // The flyer has to exist before its child is looked up by path. The tags are set because the
    // journals record each call as name/tag.
    PhysicsFixture::SetUp();
    gate = &make("Gate", {0, 0, 10});
    gate->setTag("Checkpoint");
    box(*gate, {4, 4, 2}, true);
    gateLog = &journal(*gate);
    fly = &flyer({0, 0, 0}, {0, 0, speed}, {1, 1, 1});
    sensor = &object("Flyer/Sensor");
    sensor->setTag("Sensor");
    sensorLog = &journal(*sensor);
  }
  // Truncating and adding one gives the first whole step past z: 8.5 m is 42.5 steps, so 43, which
  // puts the flyer at 8.6 m.
  int stepsToReach(float z) const { return static_cast<int>(z / (speed * kDt)) + 1; }

  const float speed = 10;  // m/s: 0.2 m per step
  GameObject* gate = nullptr;
  GameObject* fly = nullptr;
  GameObject* sensor = nullptr;
  TriggerJournal* gateLog = nullptr;
  TriggerJournal* sensorLog = nullptr;
};

TEST_F(TriggerTest, EnterAndExitReachBothObjectsOnceWithTheOtherCollidersNameAndTag) {
  // The gate spans z = 9 to 11 and the sensor reaches 0.5 m ahead of the flyer, so they meet at
  // 8.5 m. After 41 steps the flyer is at 8.2 m, just short; four more bring it to 9 m.
  steps(stepsToReach(8.5f) - 2);
  EXPECT_TRUE(sensorLog->calls.empty());
  steps(4);
  EXPECT_EQ(sensorLog->calls, Calls({"enter Gate/Checkpoint"}));
  EXPECT_EQ(gateLog->calls, Calls({"enter Sensor/Sensor"}));
  // This brings the flyer to about 11.2 m, where the sensor's rear at 10.7 is still inside the
  // gate. It leaves at 11.5 m, which the ten steps below pass.
  steps(stepsToReach(11.2f) - stepsToReach(8.5f) - 2);  // still inside: nothing new
  EXPECT_EQ(sensorLog->calls.size(), 1u);
  steps(10);
  EXPECT_EQ(sensorLog->calls, Calls({"enter Gate/Checkpoint", "exit Gate/Checkpoint"}));
  EXPECT_EQ(gateLog->calls, Calls({"enter Sensor/Sensor", "exit Sensor/Sensor"}));
}

TEST_F(TriggerTest, DisabledComponentsAndOtherComponentsOfTheObjectAreRespected) {
  // Both are added beside the fixture's own journal on the same object. The enabled one must hear
  // the enter too, while the other is disabled before any step runs.
  auto& second = journal(*sensor);
  auto& off = journal(*sensor);
  off.setEnabled(false);
  steps(stepsToReach(9.5f));
  EXPECT_EQ(second.calls, Calls({"enter Gate/Checkpoint"}));
  EXPECT_TRUE(off.calls.empty());
}

TEST_F(TriggerTest, DeactivatingTheGateEndsTheOverlapWithoutAnExitAndReactivatingEntersAgain) {
  steps(stepsToReach(10));
  ASSERT_EQ(sensorLog->enters(), 1);
  // Stopping the flyer keeps it within the gate's bounds, so only the gate's deactivation can end
  // the overlap, and there is one to enter again on reactivation.
  fly->getComponent<physics_test::HoldVelocity>()->velocity = Vec3{0};
  gate->setActive(false);
  steps(3);
  EXPECT_EQ(sensorLog->calls, Calls({"enter Gate/Checkpoint"}));
  gate->setActive(true);
  steps(1);
  EXPECT_EQ(sensorLog->calls, Calls({"enter Gate/Checkpoint", "enter Gate/Checkpoint"}));
  EXPECT_EQ(gateLog->calls, Calls({"enter Sensor/Sensor", "enter Sensor/Sensor"}));
}

TEST_F(TriggerTest, DisablingTheSensorColliderEndsTheOverlapWithoutAnExit) {
  steps(stepsToReach(10));
  fly->getComponent<physics_test::HoldVelocity>()->velocity = Vec3{0};
  sensor->getComponent<BoxCollider>()->setEnabled(false);
  steps(3);
  // The gate was not touched itself, yet it gets no exit either: the silence holds for both sides.
  EXPECT_EQ(gateLog->calls, Calls({"enter Sensor/Sensor"}));
  EXPECT_EQ(sensorLog->calls, Calls({"enter Gate/Checkpoint"}));
}

TEST_F(TriggerTest, ADisabledColliderTakesPartInNothing) {
  gate->getComponent<BoxCollider>()->setEnabled(false);
  GameObject& wall = make("Wall", {0, 0, 30});
  box(wall, {10, 10, 1}).setEnabled(false);
  GameObject& ball = make("Ball", {5, 5, 30});
  box(ball, {1, 1, 1});
  body(ball);
  steps(stepsToReach(20));
  EXPECT_TRUE(sensorLog->calls.empty());
  EXPECT_TRUE(gateLog->calls.empty());
  // The ray would meet the wall's near face at z = 29.5. It runs along x = 0, clear of the ball at
  // x = 5, and starts beyond the flyer, which is near z = 20.
  EXPECT_FALSE(Physics::raycast(world(), {0, 0, 25}, kForward, 20).has_value());
  steps(100);
  EXPECT_LT(ball.transform().position().y, 0);  // fell through where the wall would be
}

TEST_F(TriggerTest, TheLayerMatrixAppliesToTriggersAndASwitchActsAtTheNextStep) {
  sensor->setLayer(8);
  gate->setLayer(9);
  // Set with (8, 9), read back with (9, 8) and later set again in that swapped order: the pair of
  // layers has no direction.
  Physics::ignoreLayerCollision(world(), 8, 9, true);
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(world(), 9, 8));
  steps(stepsToReach(9.5f));
  EXPECT_TRUE(sensorLog->calls.empty());
  // The flyer is already inside the gate at about 9.6 m, so the enter comes from the switch and
  // not from crossing the gate's face.
  Physics::ignoreLayerCollision(world(), 8, 9, false);
  steps(1);
  EXPECT_EQ(sensorLog->calls, Calls({"enter Gate/Checkpoint"}));
  Physics::ignoreLayerCollision(world(), 9, 8, true);
  steps(1);  // ignored again: the overlap is gone as if it had ended
  // Unlike deactivating an object or disabling a collider, ignoring the layers sends an exit,
  // although the boxes still overlap.
  EXPECT_EQ(sensorLog->calls, Calls({"enter Gate/Checkpoint", "exit Gate/Checkpoint"}));
}

class RingTest : public PhysicsFixture {
 protected:
  // A thin ring trigger and a flyer with two sensors side by side that reach it in the same step.
  void build() {
    // The ring fills z = 4.9 to 5.1 and the flyer covers 1 m per step. After four steps the
    // sensors' fronts are at 4.25; after five they sit in the ring, and after six their backs are
    // past it at 5.75.
    ring = &make("Ring", {0, 0, 5});
    ring->setTag("Checkpoint");
    box(*ring, {6, 6, 0.2f}, true);
    ringLog = &journal(*ring);
    GameObject& f = flyer({-1, 0, 0}, {0, 0, 50}, {0.5f, 0.5f, 0.5f});
    GameObject& second = make("Sensor2", {1, 0, 0}, &f);
    box(second, {0.5f, 0.5f, 0.5f}, true);
    left = &journal(object("Flyer/Sensor"));
    right = &journal(second);
  }
  GameObject* ring = nullptr;
  TriggerJournal* ringLog = nullptr;
  TriggerJournal* left = nullptr;
  TriggerJournal* right = nullptr;
};

TEST_F(RingTest, WithoutDeactivationBothSensorsEnterTheRingInTheSameStep) {
  build();
  steps(4);
  EXPECT_EQ(ringLog->enters(), 0);
  steps(1);
  EXPECT_EQ(left->calls, Calls({"enter Ring/Checkpoint"}));
  EXPECT_EQ(right->calls, Calls({"enter Ring/Checkpoint"}));
  EXPECT_EQ(ringLog->enters(), 2);
}

TEST_F(RingTest, ARingThatDeactivatesItselfOnEnterCountsOnceForTwoSensors) {
  build();
  ringLog->deactivateSelfOnEnter = true;
  steps(20);
  EXPECT_EQ(ringLog->enters(), 1);
  // The sum leaves open which sensor is served first. Once the ring is inactive, the other
  // sensor's enter must be dropped on both sides.
  EXPECT_EQ(left->enters() + right->enters(), 1);
  EXPECT_FALSE(ring->activeSelf());
}

TEST_F(RingTest, ASensorThatDeactivatesTheRingOnEnterCountsItOnce) {
  build();
  // Both sensors carry the flag because either may be called first.
  left->deactivateOtherOnEnter = true;
  right->deactivateOtherOnEnter = true;
  steps(20);
  EXPECT_EQ(left->enters() + right->enters(), 1);
  // The ring may be deactivated by the sensor's call before its own turn comes, so no enter at all
  // is as valid as one.
  EXPECT_LE(ringLog->enters(), 1);
  EXPECT_TRUE(left->calls.size() + right->calls.size() == 1);  // and no exit afterwards
}

}  // namespace
