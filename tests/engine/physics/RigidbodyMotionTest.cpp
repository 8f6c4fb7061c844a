// How a body moves on its own: gravity, drag, held velocities, forces, frozen rotation,
// kinematic bodies and bodies added at run time.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

using namespace eng;
using physics_test::HoldVelocity;
using physics_test::PhysicsFixture;

namespace {

// Used only to work out expected values; the bodies take their gravity from the world, so the two
// must agree.
const Vec3 kGravity{0, -9.81f, 0};

class RigidbodyMotionTest : public PhysicsFixture {};

// The hook resets the velocity before gravity is added, so each step ends with the held value plus
// a single gravity share: y reads 0 - 9.81 * 0.02 = -0.1962 after every step and does not build
// up.
TEST_F(RigidbodyMotionTest, AVelocitySetEveryStepIsKeptExactlyApartFromOneStepOfGravity) {
  GameObject& f = make("Flyer", {0, 100, 0});
  box(f, {1, 1, 1});
  body(f);
  const Vec3 held{3, 0, 250};
  f.addComponent<HoldVelocity>().velocity = held;
  const Vec3 perStep = held + kGravity * kDt;
  Vec3 expected = f.transform().position();
  for (int i = 0; i < 20; ++i) {
    steps(1);
    // The position moves by the velocity that already includes gravity, here 250 * 0.02 = 5 m
    // along z per step.
    expected += perStep * kDt;
    const Vec3 v = f.getComponent<Rigidbody>()->velocity();
    EXPECT_FLOAT_EQ(v.x, perStep.x);
    EXPECT_FLOAT_EQ(v.y, perStep.y);
    EXPECT_FLOAT_EQ(v.z, perStep.z);
  }
  EXPECT_NEAR(glm::distance(f.transform().position(), expected), 0, 1e-3f);
}

struct DragCase {
  float drag;
  bool gravity;
  int steps;
};

class DragFormulaTest : public RigidbodyMotionTest,
                        public ::testing::WithParamInterface<DragCase> {};

// Repeats the formula by hand and compares it with the body. With drag 1 and gravity, one step
// takes y from 5 to (5 - 0.1962) * 0.98 = 4.7077; scaling before adding gravity would give 4.7038,
// well outside the tolerance.
TEST_P(DragFormulaTest, GravityFirstThenVelocityScaledByOneMinusDragTimesStep) {
  const DragCase c = GetParam();
  GameObject& g = make("Ball", {0, 500, 0});
  box(g, {1, 1, 1});
  Rigidbody& rb = body(g, c.gravity);
  rb.setDrag(c.drag);
  rb.setVelocity({20, 5, -8});
  Vec3 v{20, 5, -8};
  for (int i = 0; i < c.steps; ++i) {
    if (c.gravity) v += kGravity * kDt;
    // Drag 60 gives 1 - 60 * 0.02 = -0.2, which is clamped to 0: the body stops dead, losing that
    // step's gravity too, instead of reversing.
    v *= std::max(0.0f, 1 - c.drag * kDt);
  }
  steps(c.steps);
  const Vec3 got = rb.velocity();
  EXPECT_NEAR(got.x, v.x, 1e-4f);
  EXPECT_NEAR(got.y, v.y, 1e-4f);
  EXPECT_NEAR(got.z, v.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Drag, DragFormulaTest,
                         ::testing::Values(DragCase{0, true, 1}, DragCase{0, true, 30},
                                           DragCase{1, true, 1}, DragCase{1, true, 30},
                                           DragCase{1, false, 30}, DragCase{60, true, 3}));

TEST_F(RigidbodyMotionTest, GravityOffKeepsABodyStillWhileItsNeighbourFalls) {
  GameObject& still = make("Still", {0, 50, 0});
  box(still, {1, 1, 1});
  Rigidbody& off = body(still, false);
  GameObject& falling = make("Falling", {5, 50, 0});
  box(falling, {1, 1, 1});
  body(falling, true);
  const int n = 50;
  steps(n);
  EXPECT_EQ(off.velocity(), Vec3(0));
  EXPECT_FLOAT_EQ(still.transform().position().y, 50);
  // Semi-implicit steps: the velocity grows first, the position follows.
  const float dropped = 9.81f * kDt * kDt * static_cast<float>(n * (n + 1) / 2);
  // The steps add up to 1 + 2 + ... + 50 = 1275 shares of 9.81 * 0.02 * 0.02, a drop of about
  // 5.003 m. The continuous formula gives 4.905 m for the same second, so the 0.01 m tolerance
  // tells the two apart.
  EXPECT_NEAR(falling.transform().position().y, 50 - dropped, 1e-2f);
}

TEST_F(RigidbodyMotionTest, AContinuousForceAddsForceTimesStepOverMass) {
  GameObject& g = make("Sled", {0, 10, 0});
  box(g, {1, 1, 1});
  Rigidbody& rb = body(g, false);
  rb.setMass(4);
  rb.addForce({100, 0, 0});
  steps(1);
  // 100 * 0.02 / 4 = 0.5 m/s.
  EXPECT_NEAR(rb.velocity().x, 100 * kDt / 4, 1e-6f);
  steps(1);  // the force lasted one step
  EXPECT_NEAR(rb.velocity().x, 100 * kDt / 4, 1e-6f);
  // A velocity change ignores both mass and step length, so z gains the full 2 m/s although the
  // sled has mass 4.
  rb.addForce({0, 0, 2}, ForceMode::VelocityChange);
  steps(1);
  EXPECT_NEAR(rb.velocity().z, 2, 1e-6f);
}

class FreezeRotationTest : public RigidbodyMotionTest,
                           public ::testing::WithParamInterface<bool> {};

TEST_P(FreezeRotationTest, AFrozenBodyNeverTurnsEvenWhenItLandsOnAnEdge) {
  const bool frozen = GetParam();
  GameObject& ledge = make("Ledge", {0, 0, 0});
  box(ledge, {2, 1, 2});
  // The crate spans x = 0.7 to 1.7 and the ledge ends at x = 1, so only 0.3 m is supported and the
  // centre lies beyond the edge. The landing therefore tips a body that is free to turn.
  GameObject& g = make("Crate", {1.2f, 2, 0});  // most of it hangs over the edge
  box(g, {1, 1, 1});
  Rigidbody& rb = body(g);
  rb.setFreezeRotation(frozen);
  // Set after the freeze, so a frozen body has to discard a spin given to it directly as well as
  // one from the landing.
  rb.setAngularVelocity({0, 0, 3});
  steps(60);
  const float turned = angleBetween(g.transform().rotation(), kIdentity);
  if (frozen) {
    EXPECT_FLOAT_EQ(turned, 0);
    EXPECT_EQ(rb.angularVelocity(), Vec3(0));
  } else {
    EXPECT_GT(turned, 5);
  }
}

// The run with false shows that this setup does turn a free crate, which gives the frozen result
// its meaning.
INSTANTIATE_TEST_SUITE_P(Freeze, FreezeRotationTest, ::testing::Bool());

TEST_F(RigidbodyMotionTest, AKinematicBodyIgnoresVelocityAndForcesAndFollowsItsTransform) {
  GameObject& g = make("Platform", {0, 5, 0});
  box(g, {2, 0.5f, 2});
  Rigidbody& rb = body(g, true, true);
  rb.setVelocity({10, 0, 0});
  rb.addForce({0, 1000, 0});
  steps(10);
  EXPECT_EQ(g.transform().position(), Vec3(0, 5, 0));
  EXPECT_EQ(rb.velocity(), Vec3(0));
  // Moving the transform is how a kinematic body is driven; the body's own pose is checked after
  // the next step has taken it over.
  g.transform().setPosition({3, 5, 0});
  steps(1);
  EXPECT_EQ(rb.pose().position, Vec3(3, 5, 0));
}

TEST_F(RigidbodyMotionTest, ABodyAddedAtRunTimeHasMassOneAndTakesOverTheObjectsColliders) {
  ground();
  GameObject& g = make("Late", {0, 3, 0});
  box(g, {1, 1, 1});
  steps(5);
  EXPECT_EQ(g.transform().position().y, 3);  // a static collider so far
  Rigidbody& rb = g.addComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb.mass(), 1);
  // The 2.5 m fall takes about 0.7 s, so 2 s leave time to settle. The centre then rests half an
  // edge above the ground's top at 0.
  steps(100);
  EXPECT_NEAR(g.transform().position().y, 0.5f, 0.05f);  // fell and rests on the ground
}

TEST_F(RigidbodyMotionTest, TheInterpolatedPoseLiesBetweenTheLastTwoSteps) {
  GameObject& g = make("Smooth", {0, 0, 0});
  box(g, {1, 1, 1});
  Rigidbody& rb = body(g, false);
  rb.setInterpolate(true);
  rb.setVelocity({10, 0, 0});
  steps(2);
  const float x = g.transform().position().x;
  // With 0.2 m per step the body is at x = 0.4 after two steps, so fractions 0, 0.5 and 1 give
  // 0.2, 0.3 and 0.4.
  EXPECT_NEAR(rb.interpolatedPose(0).position.x, x - 10 * kDt, 1e-5f);
  EXPECT_NEAR(rb.interpolatedPose(0.5f).position.x, x - 5 * kDt, 1e-5f);
  EXPECT_NEAR(rb.interpolatedPose(1).position.x, x, 1e-5f);
  rb.setInterpolate(false);
  // With interpolation off the fraction no longer matters and the current position comes back
  // exactly.
  EXPECT_EQ(rb.interpolatedPose(0.5f).position.x, x);
}

}  // namespace
