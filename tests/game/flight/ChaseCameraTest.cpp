// The chase camera's views on the test course, reached as a player reaches them: the chase view,
// the stunt view, the crash view, the ground view and the first-person view that stays put.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "game/LevelFixture.h"
#include "game/flight/Virtualjoystick.h"
#include "game/flight/Groundcheck.h"

using namespace game;
using testing_support::kStunt;
using testing_support::kView;
using testing_support::LevelFixture;

namespace {

// How far the camera may be from the flyer while it follows it: never on top of it, never so
// far that the flyer is a dot.
constexpr float kChaseNear = 1, kChaseFar = 15;  // metres

class ChaseCameraTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    ASSERT_TRUE(loadLevel(1));
    untilControls();
  }
  eng::Vec3 camPos() { return cam().transform().position(); }
  float camToFlyer() { return eng::distance(camPos(), flyer().transform().position()); }
  // The angle between the camera's view and the direction to a point, degrees.
  float offView(const eng::Vec3& p) {
    return eng::kRad2Deg * std::acos(std::clamp(glm::dot(cam().transform().forward(), glm::normalize(p - camPos())), -1.0f, 1.0f));
  }
  eng::Vec3 pelvis() { return flyer()._pelvisobj->transform().position(); }
  eng::Vec3 firstPerson() { return flyer()._fpscamview->transform().position(); }
  void startStunt() {
    sensor().onTriggerEnter(colliderOf("Stunt ring 1"));
    tap(kStunt);
    ASSERT_TRUE(flyer().Isstuntnow);
  }
  void crash() { sensor().onTriggerEnter(colliderOf("Rock tower")); }
  void holdStick(float x, float z) { ui()._virtualjoystickobj->inputvector = {x, 0, z}; }
  // The flyer's place in a 1280 by 720 picture, as a share of the half height and half width
  // from the centre (beyond 1 it is off screen), and whether it is in front of the camera.
  bool inFrontOfCamera() {
    return cam().cameraComponent()->worldToScreenPoint(flyer().drawnPosition(), 1280, 720).z > 0;
  }
  eng::Vec2 onScreen() {
    eng::Vec3 p = cam().cameraComponent()->worldToScreenPoint(flyer().drawnPosition(), 1280, 720);
    return {(p.x - 640) / 640, (p.y - 360) / 360};
  }
};

}  // namespace

TEST_F(ChaseCameraTest, ChaseViewSitsBehindTheFlyerAndItsAnchorCreepsForwardAtSpeed) {
  float lastZ = cam().Playercamobj->transform().localPosition().z;
  for (int i = 0; i < 700; ++i) {
    physicsSteps(1);
    float z = cam().Playercamobj->transform().localPosition().z;
    ASSERT_GE(z, lastZ) << "step " << i;  // it only ever creeps forward
    ASSERT_LE(z, 1) << "step " << i;
    lastZ = z;
  }
  EXPECT_FLOAT_EQ(lastZ, 1);
  EXPECT_NEAR(cam().val, 30, 0.2);
  eng::Vec3 onFlyer = flyer().transform().inverseTransformPoint(camPos());
  EXPECT_LT(onFlyer.z, -0.5f);  // behind
  EXPECT_GT(onFlyer.y, 0.5f);   // and above
  EXPECT_GT(camToFlyer(), kChaseNear);
  EXPECT_LT(camToFlyer(), kChaseFar);
  EXPECT_LT(offView(flyer().transform().position()), 20);
}

TEST_F(ChaseCameraTest, StuntViewKeepsTheFlyerCloseAndWatchesThePelvis) {
  physicsSteps(200);  // up to cruising speed
  startStunt();
  int watched = 0;
  while (flyer().Isstuntnow && watched < 300) {
    frames(1);
    ++watched;
    ASSERT_GT(camToFlyer(), kChaseNear) << "frame " << watched;
    ASSERT_LT(camToFlyer(), kChaseFar) << "frame " << watched;
    if (flyer().Isstuntnow) {
      ASSERT_LT(offView(pelvis()), 1) << "frame " << watched;
    }
  }
  EXPECT_GT(watched, 60);  // a whole stunt was watched
  EXPECT_EQ(cam().val, 1);  // the chase view takes up slowly again
}

TEST_F(ChaseCameraTest, CrashViewSettlesOverTheFallenBodyAndWatchesIt) {
  crash();
  seconds(3);
  eng::Vec3 p = pelvis();
  EXPECT_LT(eng::distance(camPos(), p + eng::Vec3{0, 5, 5}), 0.5f);  // 5 m up, 5 m along world z
  EXPECT_LT(offView(p), 2);
}

TEST_F(ChaseCameraTest, GroundViewOnlyTurnsTowardsTheFlyer) {
  object("Player/Ground sensor").getComponent<Groundcheck>()->onTriggerEnter(colliderOf("Ground"));
  ASSERT_TRUE(flyer().Isground);
  eng::Vec3 at = camPos();
  float before = offView(flyer().transform().position());
  physicsSteps(50);
  EXPECT_EQ(camPos(), at);
  float after = offView(flyer().transform().position());
  EXPECT_LT(after, std::max(1.0f, before / 2));
}

TEST_F(ChaseCameraTest, FirstPersonViewStaysOnItsMountThroughAStuntAndACrash) {
  tap(kView);
  ASSERT_EQ(cam().Camviewvalue, 2);
  startStunt();
  for (int i = 0; i < 40; ++i) {
    frames(1);
    ASSERT_LT(eng::distance(camPos(), firstPerson()), 0.01f) << "stunt frame " << i;
  }
  crash();
  for (int i = 0; i < 90; ++i) {
    frames(1);
    ASSERT_LT(eng::distance(camPos(), firstPerson()), 0.01f) << "crash frame " << i;
  }
  EXPECT_EQ(cam().Camviewvalue, 2);
}

// A dive pitches the flyer down faster than the view turns after it, and pulling out throws it
// up again: through both the whole flyer stays in the picture, clear of the edges.
TEST_F(ChaseCameraTest, ChaseViewKeepsTheFlyerInThePictureThroughADiveAndThePullOut) {
  world().setScreen({1280, 720, 96});
  flyer().transform().setPosition({0, 4000, 0});  // room for a long dive
  physicsSteps(100);                              // the camera closes up again
  for (auto [stick, steps] : {std::pair{1.0f, 150}, std::pair{0.0f, 160}}) {
    holdStick(0, stick);
    for (int i = 0; i < steps; ++i) {
      frames(1);
      ASSERT_TRUE(inFrontOfCamera()) << "stick " << stick << " frame " << i;
      const eng::Vec2 p = onScreen();
      // The centre no further out than 0.6: the legs and wings a metre round it stay inside.
      ASSERT_GT(p.y, -0.6f) << "stick " << stick << " frame " << i << ": cut off at the bottom";
      ASSERT_LT(p.y, 0.6f) << "stick " << stick << " frame " << i << ": cut off at the top";
      ASSERT_LT(std::abs(p.x), 0.6f) << "stick " << stick << " frame " << i;
    }
  }
}
