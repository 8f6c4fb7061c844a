// A body flagged for motion smoothing offers the renderer its pose between two physics steps.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "harness/WorldFixture.h"

using testing_support::WorldFixture;

class MotionSmoothingTest : public WorldFixture {};

TEST_F(MotionSmoothingTest, TheSmoothedPoseLiesBetweenTheLastTwoSteps) {
  eng::GameObject& g = world().createObject("Mover");
  auto& body = g.addComponent<eng::Rigidbody>();
  body.setUseGravity(false);
  physicsSteps(1);
  body.setVelocity({10, 0, 0});
  physicsSteps(2);
  eng::Vec3 p;
  eng::Quat q;
  EXPECT_FALSE(body.interpolatedWorldPose(0.5f, p, q));  // not flagged
  body.setInterpolate(true);
  physicsSteps(1);
  ASSERT_TRUE(body.interpolatedWorldPose(0.5f, p, q));
  float x = g.transform().position().x;
  EXPECT_NEAR(p.x, x - 0.1f, 1e-3);  // half of the last 0.2 m step back
  ASSERT_TRUE(body.interpolatedWorldPose(1.0f, p, q));
  EXPECT_NEAR(p.x, x, 1e-4);
  body.setKinematic(true);
  EXPECT_FALSE(body.interpolatedWorldPose(0.5f, p, q));
}
