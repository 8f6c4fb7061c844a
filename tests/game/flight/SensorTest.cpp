// The course sensors' rules, called with the course's own colliders.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/flight/Groundcheck.h"

using namespace game;
using testing_support::LevelFixture;

namespace {

class SensorTest : public LevelFixture {
 protected:
  // Loads level 1 and runs on until the controls are up, so every test starts from the same state.
  // If the load fails, ASSERT_TRUE leaves SetUp and gtest skips the test body.
  void SetUp() override {
    LevelFixture::SetUp();
    ASSERT_TRUE(loadLevel(1));
    untilControls();
  }
  Groundcheck& ground() { return *object("Player/Ground sensor").getComponent<Groundcheck>(); }
};

}  // namespace

TEST_F(SensorTest, ACheckpointRingCountsOnceAndRefreshesTheCounter) {
  // The handler is called directly with the ring's collider, so no flight path has to lead the
  // flyer through it.
  sensor().onTriggerEnter(colliderOf("Checkpoint 1"));
  EXPECT_EQ(UIcontrol::Collectedcirclecount, 1);
  EXPECT_FALSE(object("Checkpoint 1").activeSelf());
  EXPECT_EQ(ui().Showcheckpointtarget->text, "1/1 \u2713");  // level 1 wants one ring: met
  EXPECT_TRUE(shown(ui()._Checkpointparticle));
  seconds(1);
  EXPECT_FALSE(shown(ui()._Checkpointparticle));  // the effect hides itself
}

TEST_F(SensorTest, ASavePointRecordsTheFlyerAndCameraPose) {
  sensor().onTriggerEnter(colliderOf("Savepoint 1"));
  EXPECT_EQ(UIcontrol::Savepos, object("Savepoint 1").transform().position());
  EXPECT_EQ(UIcontrol::Savecampos, cam().transform().position());
  EXPECT_TRUE(shown(ui()._Savepointreachedboard));
  EXPECT_FALSE(object("Savepoint 1").activeSelf());
}

TEST_F(SensorTest, AStuntRingOpensTheStuntWindowThatRunsDown) {
  sensor().onTriggerEnter(colliderOf("Stunt ring 1"));
  EXPECT_TRUE(shown(ui().Stuntfillset));
  EXPECT_FLOAT_EQ(ui().Stuntfillimg->fillAmount, 1);
  seconds(1.5);
  // The fill runs from 1 to 0 in about 3 s, so 1.5 s leaves 1 - 1.5/3 = 0.5. The next wait brings
  // the total to 3.1 s, just past the end of the window.
  EXPECT_NEAR(ui().Stuntfillimg->fillAmount, 0.5f, 0.03f);
  seconds(1.6);
  EXPECT_FALSE(shown(ui().Stuntfillset));
}

TEST_F(SensorTest, AnythingWithoutACourseTagCrashes) {
  eng::GameObject& plain = world().createObject("Untagged rock");
  plain.setTag("Untagged");
  auto& c = plain.addComponent<eng::BoxCollider>();
  sensor().onTriggerEnter(c);
  EXPECT_TRUE(flyer().Isstop);
  EXPECT_EQ(eng::magnitude(flyer().thisobj->velocity()), 0);
  // The flyer stops at once, but the video offer comes with a delay, so 2.1 s must pass before it
  // is checked.
  seconds(2.1);
  EXPECT_TRUE(shown(ui()._watchvideoset));
}

TEST_F(SensorTest, LeavingTheGroundAndTouchingItAgainWithinASecondStaysOnTheGround) {
  eng::Component& g = colliderOf("Ground");
  ground().onTriggerEnter(g);
  EXPECT_TRUE(flyer().Isground);
  EXPECT_TRUE(log.contains("Col Ground"));
  ground().onTriggerExit(g);
  EXPECT_TRUE(log.contains("Col1 Ground"));
  seconds(0.5);
  EXPECT_TRUE(flyer().Isground);
  ground().onTriggerEnter(g);
  // This is 2 s after the first exit. An exit clears Isground only after a delay, so without the
  // second touch calling that off the flag would be false by now.
  seconds(1.5);
  EXPECT_TRUE(flyer().Isground);
  // With no new touch the delay runs out, somewhere between 0.5 and 1.1 s after leaving.
  ground().onTriggerExit(g);
  seconds(1.1);
  EXPECT_FALSE(flyer().Isground);
}

TEST_F(SensorTest, AfterTheFinishNoSensorReacts) {
  sensor().onTriggerEnter(colliderOf("Finish"));
  for (auto& s : flyer().Checkcrashobjs) EXPECT_FALSE(s->activeSelf());
  EXPECT_FALSE(shown(ui()._Controlset));
  EXPECT_TRUE(ui().Stoptimer);
}
