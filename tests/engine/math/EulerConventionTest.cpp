// The rotation conventions every tuned number of the game relies on.
#include <gtest/gtest.h>

#include "engine/math/Math.h"

using namespace eng;

namespace {

void expectVec(const Vec3& got, const Vec3& want, float eps = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

float angleDiff(float a, float b) { return std::fabs(deltaAngle(a, b)); }

struct AxesCase {
  Vec3 euler;
  Vec3 forward, right, up;
};

const float s45 = std::sqrt(0.5f);

const AxesCase kAxes[] = {
    {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},     // yaw right
    {{0, -90, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},     // positive pitch: nose down
    {{-90, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},     // roll
    {{45, 0, 0}, {0, -s45, s45}, {1, 0, 0}, {0, s45, s45}},
    {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},   // straight dive heading +x
    {{10, 0, 0}, {0, -std::sin(10 * kDeg2Rad), std::cos(10 * kDeg2Rad)}, {1, 0, 0},
     {0, std::cos(10 * kDeg2Rad), std::sin(10 * kDeg2Rad)}},
};

}  // namespace

TEST(EulerConvention, EulerAnglesGiveTheExpectedAxes) {
  for (const auto& c : kAxes) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    Quat q = fromEuler(c.euler);
    expectVec(q * kForward, c.forward);
    expectVec(q * kRight, c.right);
    expectVec(q * kUp, c.up);
  }
}

TEST(EulerConvention, RollIsAppliedFirstThenPitchThenYaw) {
  Quat q = fromEuler(20, 30, 40);
  Quat manual = angleAxis(30, kUp) * angleAxis(20, kRight) * angleAxis(40, kForward);
  EXPECT_NEAR(angleBetween(q, manual), 0, 1e-3);
}

TEST(EulerConvention, ReadBackLiesInZeroTo360AndRoundTrips) {
  const Vec3 cases[] = {{-10, -20, -30}, {10, 350, 5}, {80, 200, 100}, {-80, 45, 270}, {0, 0, 0}};
  for (const Vec3& e : cases) {
    Vec3 back = toEuler(fromEuler(e));
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    EXPECT_NEAR(angleBetween(fromEuler(back), fromEuler(e)), 0, 1e-2);
    EXPECT_LT(angleDiff(back.x, e.x), 1e-2);
    EXPECT_LT(angleDiff(back.y, e.y), 1e-2);
    EXPECT_LT(angleDiff(back.z, e.z), 1e-2);
  }
}

TEST(EulerConvention, StraightDiveKeepsItsHeading) {
  for (float heading : {0.0f, 30.0f, 90.0f, 135.0f, 200.0f, 315.0f}) {
    SCOPED_TRACE(heading);
    Vec3 back = toEuler(fromEuler(90, heading, 0));
    EXPECT_NEAR(back.x, 90, 1e-2);
    EXPECT_LT(angleDiff(back.y, heading), 0.05f);
    EXPECT_NEAR(back.z, 0, 1e-6);
    Vec3 up = toEuler(fromEuler(-90, heading, 0));
    EXPECT_NEAR(up.x, 270, 1e-2);
    EXPECT_LT(angleDiff(up.y, heading), 0.05f);
  }
}

TEST(EulerConvention, RotationLerpTakesTheShortArcAndClampsT) {
  Quat a = fromEuler(0, 350, 0);
  Quat b = fromEuler(0, 10, 0);
  EXPECT_LT(angleDiff(toEuler(lerp(a, b, 0.5f)).y, 0), 1e-3);
  // The same rotation with a flipped sign is still the short way.
  EXPECT_LT(angleDiff(toEuler(lerp(a, -b, 0.5f)).y, 0), 1e-3);
  EXPECT_NEAR(angleBetween(lerp(a, b, 2.0f), b), 0, 1e-3);
  EXPECT_NEAR(angleBetween(lerp(a, b, -1.0f), a), 0, 1e-3);
  EXPECT_NEAR(glm::length(lerp(a, b, 0.3f)), 1, 1e-5);
}

TEST(EulerConvention, LookRotationPointsForwardAndKeepsUpright) {
  Quat q = lookRotation({1, 0, 1});
  expectVec(q * kForward, normalized(Vec3{1, 0, 1}));
  EXPECT_NEAR((q * kUp).y, 1, 1e-5);
  Quat keep = fromEuler(0, 42, 0);
  Quat z = lookRotation(Vec3{0}, kUp, keep);
  EXPECT_EQ(z, keep);
  Quat down = lookRotation({0, -1, 0});
  expectVec(down * kForward, {0, -1, 0});
  EXPECT_FALSE(std::isnan(down.w));
}

TEST(EulerConvention, NumberAndVectorLerpsClampT) {
  EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, 1.5f), 10);
  EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, -1.0f), 0);
  expectVec(lerp(Vec3{0}, Vec3{2, 4, 6}, 0.5f), {1, 2, 3});
  expectVec(lerp(Vec3{0}, Vec3{2, 4, 6}, 3.0f), {2, 4, 6});
}

TEST(EulerConvention, AnglesWrapAndDifferTheShortWay) {
  EXPECT_FLOAT_EQ(wrapAngle360(-10), 350);
  EXPECT_FLOAT_EQ(wrapAngle360(720), 0);
  EXPECT_FLOAT_EQ(deltaAngle(355, 5), 10);
  EXPECT_FLOAT_EQ(deltaAngle(5, 355), -10);
}
