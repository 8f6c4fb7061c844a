// Camera matrices in the left-handed, y-up, z-forward world: what is ahead is in the middle of
// the screen, +x on the right, +y at the top, a positive pitch looks down; and which camera is
// the main one.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "harness/WorldFixture.h"

namespace {

using eng::Vec3;

class CameraTest : public testing_support::WorldFixture {
 protected:
  eng::Camera& camera(const Vec3& position = Vec3(0), const Vec3& euler = Vec3(0)) {
    auto& obj = world().createObject("Cam");
    obj.transform().setPosition(position);
    obj.transform().setEulerAngles(euler);
    return obj.addComponent<eng::Camera>();
  }
  static constexpr int kW = 1280, kH = 720;
};

TEST_F(CameraTest, AheadIsTheCentreRightIsRightUpIsUp) {
  eng::Camera& cam = camera();
  Vec3 ahead = cam.worldToScreenPoint({0, 0, 10}, kW, kH);
  EXPECT_NEAR(ahead.x, kW / 2.0f, 1e-2f);
  EXPECT_NEAR(ahead.y, kH / 2.0f, 1e-2f);
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
  EXPECT_GT(cam.worldToScreenPoint({1, 0, 10}, kW, kH).x, kW / 2.0f + 10);
  EXPECT_GT(cam.worldToScreenPoint({0, 1, 10}, kW, kH).y, kH / 2.0f + 10);
  EXPECT_LT(cam.worldToScreenPoint({0, 0, -10}, kW, kH).z, 0) << "behind the camera";
}

TEST_F(CameraTest, FieldOfViewSetsTheScreenEdge) {
  eng::Camera& cam = camera();
  cam.setFieldOfView(90);
  // At 90 degrees vertically, a point as far up as it is ahead sits on the top edge.
  EXPECT_NEAR(cam.worldToScreenPoint({0, 10, 10}, kW, kH).y, kH, 0.5f);
  float aspect = float(kW) / kH;
  EXPECT_NEAR(cam.worldToScreenPoint({10 * aspect, 0, 10}, kW, kH).x, kW, 0.5f);
}

struct PoseCase {
  const char* name;
  Vec3 euler;
  Vec3 forward;  // the world direction that must land in the middle
  Vec3 right;    // and one that lands right of the middle
};

class CameraPoseTest : public CameraTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(CameraPoseTest, ForwardAxisLandsInTheMiddle) {
  const PoseCase& c = GetParam();
  Vec3 eye{3, 4, 5};
  eng::Camera& cam = camera(eye, c.euler);
  Vec3 mid = cam.worldToScreenPoint(eye + c.forward * 20.0f, kW, kH);
  EXPECT_NEAR(mid.x, kW / 2.0f, 0.05f);
  EXPECT_NEAR(mid.y, kH / 2.0f, 0.05f);
  EXPECT_GT(mid.z, 0);
  EXPECT_GT(cam.worldToScreenPoint(eye + c.forward * 20.0f + c.right, kW, kH).x, kW / 2.0f + 5);
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraPoseTest,
                         ::testing::Values(PoseCase{"level", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
                                           PoseCase{"pitchDown30", {30, 0, 0},
                                                    {0, -0.5f, 0.8660254f}, {1, 0, 0}},
                                           PoseCase{"yawRight90", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
                                           PoseCase{"straightDown", {90, 0, 0}, {0, -1, 0}, {1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, NearAndFarPlanesBoundTheDepthRange) {
  eng::Camera& cam = camera();
  cam.setNearClipPlane(0.5f);
  cam.setFarClipPlane(200);
  eng::Mat4 p = cam.projectionMatrix(16.0f / 9);
  auto depth = [&](float z) {
    eng::Vec4 c = p * eng::Vec4(0, 0, z, 1);
    return c.z / c.w;
  };
  EXPECT_NEAR(depth(0.5f), -1, 1e-4f);
  EXPECT_NEAR(depth(200), 1, 1e-4f);
  EXPECT_LT(depth(10), depth(20));
}

TEST_F(CameraTest, RayThroughTheCentreIsTheForwardAxis) {
  eng::Camera& cam = camera({0, 10, 0}, {20, 45, 0});
  Vec3 origin, dir;
  cam.screenPointToRay({kW / 2.0f, kH / 2.0f}, kW, kH, origin, dir);
  EXPECT_LT(glm::distance(dir, cam.transform().forward()), 1e-4f);
  EXPECT_NEAR(glm::distance(origin, cam.transform().position()), cam.nearClipPlane, 1e-3f);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
  eng::Camera& first = camera();
  eng::Camera& second = camera();
  EXPECT_EQ(eng::Camera::main(world()), &first);
  second.gameObject().setTag("MainCamera");
  EXPECT_EQ(eng::Camera::main(world()), &second);
  second.setEnabled(false);
  EXPECT_EQ(eng::Camera::main(world()), &first);
  first.gameObject().setActive(false);
  EXPECT_EQ(eng::Camera::main(world()), nullptr);
}

}  // namespace

// A shake moves what the camera shows, never the camera's object: scripts that follow with the
// object's pose keep building on the unshaken one.
TEST_F(CameraTest, ViewOffsetMovesThePictureButNotTheTransform) {
  eng::Camera& cam = camera({0, 0, 0});
  const Vec3 ahead{0, 0, 10};
  cam.setViewOffset({1, 0, 0}, eng::kIdentity);
  EXPECT_LT(cam.worldToScreenPoint(ahead, kW, kH).x, kW / 2.0f - 10) << "shifted right, the point slides left";
  EXPECT_EQ(cam.transform().position(), Vec3(0));
  // A turn to the right by the angle that points at (1, 0, 10) centres that point.
  cam.setViewOffset(Vec3(0), eng::fromEuler(0, eng::kRad2Deg * std::atan2(1.0f, 10.0f), 0));
  Vec3 p = cam.worldToScreenPoint({1, 0, 10}, kW, kH);
  EXPECT_NEAR(p.x, kW / 2.0f, 0.05f);
  EXPECT_NEAR(p.y, kH / 2.0f, 0.05f);
  EXPECT_EQ(cam.transform().rotation(), eng::kIdentity);
  // The offset is in the camera's own axes: turned to face +x, a shift forward goes along +x.
  cam.transform().setEulerAngles({0, 90, 0});
  cam.setViewOffset({0, 0, 2}, eng::kIdentity);
  EXPECT_NEAR(cam.worldToScreenPoint({10, 0, 0}, kW, kH).z, 8, 1e-3f);
  cam.setViewOffset(Vec3(0), eng::kIdentity);
  EXPECT_NEAR(cam.worldToScreenPoint({10, 0, 0}, kW, kH).z, 10, 1e-3f);
}
