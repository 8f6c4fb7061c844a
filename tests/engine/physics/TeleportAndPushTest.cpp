// Transforms and bodies: setting a transform teleports a body at the next step (also through a
// parent), dynamic bodies write their pose back, kinematic bodies moved by their transform push.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace eng;
using physics_test::PhysicsFixture;

namespace {

class TeleportAndPushTest : public PhysicsFixture {};

TEST_F(TeleportAndPushTest, SettingTheTransformMovesTheBodyThereAtTheNextStepKeepingItsVelocity) {
  GameObject& g = make("Ball", {0, 0, 0});
  box(g, {1, 1, 1});
  Rigidbody& rb = body(g, false);
  rb.setVelocity({5, 0, 0});
  steps(3);
  g.transform().setPosition({100, 20, 0});
  steps(1);
  EXPECT_NEAR(g.transform().position().x, 100 + 5 * kDt, 1e-4f);
  EXPECT_NEAR(g.transform().position().y, 20, 1e-5f);
  EXPECT_NEAR(rb.velocity().x, 5, 1e-5f);
}

TEST_F(TeleportAndPushTest, MovingAParentTeleportsTheBodyBelowIt) {
  GameObject& carrier = make("Carrier", {0, 0, 0});
  GameObject& g = make("Ball", {1, 10, 0}, &carrier);
  box(g, {1, 1, 1});
  body(g, false);
  steps(2);
  carrier.transform().setPosition({50, 0, 0});
  steps(1);
  EXPECT_NEAR(g.transform().position().x, 51, 1e-4f);
  EXPECT_NEAR(g.transform().position().y, 10, 1e-4f);
  steps(5);  // and stays: its own steps do not drag it back
  EXPECT_NEAR(g.transform().position().x, 51, 1e-4f);
}

TEST_F(TeleportAndPushTest, ARotationSetOnTheTransformTurnsTheBodyAtTheNextStep) {
  GameObject& g = make("Flyer", {0, 10, 0});
  box(g, {1, 1, 3});
  Rigidbody& rb = body(g, false);
  rb.setFreezeRotation(true);
  steps(1);
  g.transform().setRotation(fromEuler(0, 90, 0));
  steps(1);
  EXPECT_LT(angleBetween(rb.pose().rotation, fromEuler(0, 90, 0)), 1e-3f);
  EXPECT_LT(angleBetween(g.transform().rotation(), fromEuler(0, 90, 0)), 1e-3f);
}

TEST_F(TeleportAndPushTest, AKinematicBodyMovedByItsTransformPushesADynamicOne) {
  ground();
  GameObject& pusher = make("Pusher", {-3, 0.5f, 0});
  box(pusher, {1, 1, 2});
  body(pusher, false, true);
  GameObject& crate = make("Crate", {0, 0.5f, 0});
  box(crate, {1, 1, 1});
  body(crate);
  steps(10);  // settle
  for (int i = 0; i < 100; ++i) {
    pusher.transform().translate({0.05f, 0, 0}, Space::World);  // 2.5 m/s
    steps(1);
  }
  const float gap = crate.transform().position().x - pusher.transform().position().x;
  EXPECT_GT(crate.transform().position().x, 1.5f);
  EXPECT_GT(gap, 0.95f);                                   // pushed ahead, never run through
  EXPECT_NEAR(pusher.transform().position().x, 2, 1e-4f);  // nothing pushes back on it
}

}  // namespace
