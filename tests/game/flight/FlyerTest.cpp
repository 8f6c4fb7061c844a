// The flight model and the flyer's actions on the test course.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/flight/FlightTuning.h"
#include "game/flight/Groundcheck.h"
#include "game/flight/Rampcheck.h"
#include "game/flight/Virtualjoystick.h"
#include "game/level/Watchvideotoresume.h"

using namespace game;
using testing_support::kBoost;
using testing_support::kChute;
using testing_support::kStunt;
using testing_support::LevelFixture;

namespace {

// Each test starts with level 1 loaded but the jump-off still to come, so one that needs flight
// calls untilFlight or untilControls first.
class FlyerTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    ASSERT_TRUE(loadLevel(1));
  }
  Virtualjoystick& stick() { return *ui()._virtualjoystickobj; }
  // Writes the joystick's input directly instead of dragging a finger; the tests count on it
  // staying held until the next call.
  void holdStick(float x, float z) { stick().inputvector = {x, 0, z}; }
  // Measured as a signed difference from 0, so a left turn reads as -80 and not as 280.
  float yaw() { return eng::deltaAngle(0, flyer().transform().eulerAngles().y); }
  // A stunt ring opens the stunt window; the player taps its button.
  void openStuntwindowAndTap() {
    // The trigger is called directly, so the flyer need not steer through the ring; it has to come
    // before the tap, which needs the window open.
    sensor().onTriggerEnter(colliderOf("Stunt ring 1"));
    tap(kStunt);
  }
};

}  // namespace

TEST_F(FlyerTest, NothingMovesBeforeTheJumpOff) {
  eng::Vec3 p = flyer().transform().position();
  float meter = flyer().Boosterincrementvalue;
  // Three seconds end before the jump, which comes about 4 s after the start.
  seconds(3);
  EXPECT_EQ(flyer().transform().position(), p);
  EXPECT_EQ(flyer().Boosterincrementvalue, meter);
  EXPECT_TRUE(flyer().thisobj->isKinematic());
  EXPECT_FALSE(shown(ui()._Controlset));
}

TEST_F(FlyerTest, LevelOneCruisesAt9000AndGlidesTenDegreesDown) {
  EXPECT_EQ(flyer().Speed, 9000);
  untilControls();
  physicsSteps(200);
  EXPECT_EQ(flyer().Assignspeed, 9000);
  eng::Vec3 v = flyer().thisobj->velocity();
  // 9000 times the 0.02 s physics step gives the expected 180.
  EXPECT_NEAR(eng::magnitude(v), 180, 1.0);
  // The sign of y is flipped so that sinking gives a positive angle, comparable with the dive
  // angle val, which rests at 10.
  EXPECT_NEAR(std::atan2(-v.y, v.z) * eng::kRad2Deg, 10, 0.5);
  EXPECT_EQ(flyer().val, 10);
}

TEST_F(FlyerTest, DiveAngleRisesToNinetyIn150StepsAndReturnsIn160) {
  holdStick(0, 1);  // forward from the first step of flight
  untilFlight();
  // From here val changes by 0.5 a step: 15 + 149 * 0.5 = 89.5, and one more step reaches 90. On
  // the way back 90 - 159 * 0.5 = 10.5, then 10. Halves are exact in a float, so the comparisons
  // can be exact too.
  EXPECT_EQ(flyer().val, 15);
  physicsSteps(149);
  EXPECT_EQ(flyer().val, 89.5f);
  physicsSteps(1);
  EXPECT_EQ(flyer().val, 90);
  holdStick(0, 0);
  physicsSteps(159);
  EXPECT_EQ(flyer().val, 10.5f);
  physicsSteps(1);
  EXPECT_EQ(flyer().val, 10);
}

// The autopilot predicts turns, dives and the climb to cruise speed from FlightTuning: the flyer
// must fly by the same numbers, step for step.
TEST_F(FlyerTest, FliesByTheTuningTheAutopilotPredictsWith) {
  untilControls();
  constexpr int kSteps = 20;
  const float step = static_cast<float>(eng::Time::kPhysicsStep);
  float yaw = flyer().Addrot.y, dive = flyer().val, speed = flyer().Assignspeed;
  // Cruising speed must be more than twenty gains away, otherwise the speed could reach its limit
  // within the compared steps and a wrong gain might go unnoticed.
  ASSERT_LT(speed, flyer().Speed - kSteps * FlightTuning::kSpeedGain);  // still climbing
  holdStick(1, 0);
  physicsSteps(kSteps);
  // The turn is compared with a tolerance because one product and a sum built up step by step can
  // round differently. Speed and dive angle go through the tuning functions once per step here, so
  // they must match exactly.
  EXPECT_NEAR(flyer().Addrot.y - yaw, kSteps * FlightTuning::kTurnRate * step, 1e-3);
  for (int i = 0; i < kSteps; ++i) {
    speed = FlightTuning::nextSpeed(speed, flyer().Speed);
    dive = FlightTuning::nextDiveAngle(dive, false);  // a turn is no dive
  }
  EXPECT_EQ(flyer().Assignspeed, speed);
  EXPECT_EQ(flyer().val, dive);

  holdStick(0, 1);
  physicsSteps(kSteps);
  for (int i = 0; i < kSteps; ++i) dive = FlightTuning::nextDiveAngle(dive, true);
  EXPECT_EQ(flyer().val, dive);
  holdStick(0, 0);
  // Half as many steps as the dive, so the angle is still on its way back when compared and has
  // not settled at its resting value.
  physicsSteps(kSteps / 2);
  for (int i = 0; i < kSteps / 2; ++i) dive = FlightTuning::nextDiveAngle(dive, false);
  EXPECT_EQ(flyer().val, dive);
}

TEST_F(FlyerTest, TheStickChoosesOneLeanAtATimeAndItShapesTheWornSuit) {
  UIcontrol::Playernumber = 3;  // wing pieces 4 and 5 of the list
  // SetUp has already loaded the level with the default suit, so it is loaded again for the new
  // number to take effect. loadLevel does not reset the class-wide values, which is why the number
  // survives.
  ASSERT_TRUE(loadLevel(1));
  untilControls();
  auto piece = [&](size_t i) { return flyer()._wingobjs.at(i)->transform().localScale(); };
  const eng::Vec3 flat{1, 1, 1};
  struct Case {
    float x, z;
    const char* lean;
    eng::Vec3 first, second;  // the worn pieces' scales; Vec3(0) for one this lean leaves alone
    float camdown;            // the camera's turn rate value, 0 for unchanged
  };
  // The order matters for the last two cases: Downlean shrinks both worn pieces to 0.65, so Fly
  // has to bring them back to full size to pass.
  const Case cases[] = {
      {-1, 0, "Leftlean", {1, 0.7f, 0.7f}, eng::Vec3(0), 0},
      {1, 0, "Rightlean", eng::Vec3(0), {1, 0.7f, 0.7f}, 0},
      {0, -1, "Uplean", eng::Vec3(0), eng::Vec3(0), 2.5f},
      {0, 1, "Downlean", {1, 0.65f, 0.65f}, {1, 0.65f, 0.65f}, 2.51f},
      {0, 0, "Fly", flat, flat, 2.5f},
  };
  for (const Case& c : cases) {
    holdStick(c.x, c.z);
    physicsSteps(5);
    // Exactly one flag may be set; a lean left over from the case before would fail here.
    for (const char* flag : {"Fly", "Leftlean", "Rightlean", "Uplean", "Downlean"})
      EXPECT_EQ(flyer()._charanim->getBool(flag), std::string(flag) == c.lean) << c.lean << ": " << flag;
    if (c.first != eng::Vec3(0)) {
      EXPECT_EQ(piece(4), c.first) << c.lean;
    }
    if (c.second != eng::Vec3(0)) {
      EXPECT_EQ(piece(5), c.second) << c.lean;
    }
    if (c.camdown != 0) {
      EXPECT_EQ(wing::_camdownvalue, c.camdown) << c.lean;
    }
    // Pieces outside the worn pair must keep their full size whatever the lean.
    for (size_t other : {0u, 1u, 6u, 7u}) EXPECT_EQ(piece(other), flat) << c.lean << ": piece " << other;
  }
}

TEST_F(FlyerTest, HeadingSurvivesAStraightDive) {
  untilControls();
  flyer().transform().setPosition({0, 4000, 0});  // room for a long dive
  holdStick(1, 0);
  physicsSteps(60);
  holdStick(0, 0);
  physicsSteps(100);
  float heading = yaw();
  // A clear turn is required first, since a heading near 0 would also come out of a dive that had
  // lost it.
  ASSERT_GT(heading, 20);
  holdStick(0, 1);
  // At 0.5 degrees a step the way from 10 to 90 takes 160 steps, so 200 leave the flyer pointing
  // straight down for a while.
  physicsSteps(200);  // straight down
  // Pointing straight down, the forward vector has almost no horizontal part to read a heading
  // from, so the heading is compared only after the pull-out.
  EXPECT_NEAR(flyer()._Directionobj->transform().forward().y, -1, 1e-3);
  holdStick(0, 0);
  physicsSteps(200);
  eng::Vec3 f = flyer()._Directionobj->transform().forward();
  EXPECT_NEAR(std::atan2(f.x, f.z) * eng::kRad2Deg, heading, 1.0);
}

TEST_F(FlyerTest, YawStopsEightyDegreesEitherSideInTheSuitAndFifteenUnderTheParachute) {
  untilControls();
  holdStick(1, 0);
  physicsSteps(200);
  EXPECT_NEAR(yaw(), 80, 0.5);
  EXPECT_FLOAT_EQ(flyer().Addrot.y, 80);
  holdStick(-1, 0);
  // The sweep from 80 to -80 covers 160 degrees, twice the first turn, hence the longer hold.
  physicsSteps(330);
  EXPECT_NEAR(yaw(), -80, 0.5);
  tap(kChute);
  holdStick(-1, -1);
  physicsSteps(150);
  // Opening the canopy brings in narrower limits, so the -80 reached in the suit is pulled in to
  // -15. The tilt limits are uneven: -25 one way and 30 the other.
  EXPECT_FLOAT_EQ(flyer().Addrot.y, -15);
  EXPECT_FLOAT_EQ(flyer().Addrot.x, -25);
  holdStick(0.7f, 0.7f);
  physicsSteps(200);
  EXPECT_FLOAT_EQ(flyer().Addrot.y, 15);
  EXPECT_FLOAT_EQ(flyer().Addrot.x, 30);
  // Parachute target: Euler (Addrot.x, 2 Addrot.x, Addrot.y), approached slowly.
  eng::Quat target = eng::fromEuler(30, 60, 15);
  // The rotation only creeps towards its target, so it gets 900 steps, 18 s, to come within a
  // degree.
  physicsSteps(900);
  EXPECT_LT(eng::angleBetween(flyer().transform().rotation(), target), 1.0f);
}

TEST_F(FlyerTest, BoosterMeterFillsAndABoostLastsTenTimesTheFillPlusOne) {
  untilControls();
  float before = flyer().Boosterincrementvalue;
  physicsSteps(40);
  // At 0.025 a step, 40 steps add one point; filling the meter from 0 to 100 would take 4000
  // steps, or 80 s.
  EXPECT_NEAR(flyer().Boosterincrementvalue, before + 40 * 0.025f, 1e-3);
  EXPECT_NEAR(ui().Boosterfillimg->fillAmount, flyer().Boosterincrementvalue / 100, 1e-5);
  // An empty meter still boosts for one second.
  flyer().Boosterincrementvalue = 0;
  physicsSteps(1);
  tap(kBoost);
  // The duration is 10 * fill + 1 seconds with the fill as a share of 1, so an empty meter gives 1
  // s. The checks at 0.95 s and 1.05 s sit on either side of the end.
  seconds(0.95);
  EXPECT_TRUE(flyer().Isbooster);
  seconds(0.1);
  EXPECT_FALSE(flyer().Isbooster);
  // A full one runs for eleven.
  flyer().Boosterincrementvalue = 100;
  physicsSteps(1);
  tap(kBoost);
  EXPECT_TRUE(flyer().Isbooster);
  EXPECT_NEAR(flyer().Boosterincrementvalue, 90, 0.5);  // less a step's drain after the press
  EXPECT_TRUE(flyer()._charanim->getBool("Boostnow"));
  // Again the checks sit on either side of the end, here at 10.9 s and 11.1 s. The meter drains
  // meanwhile and must not fall below zero.
  seconds(10.9);
  EXPECT_TRUE(flyer().Isbooster);
  EXPECT_NEAR(flyer().Boostervalue, 1.5f, 1e-4);
  EXPECT_GE(flyer().Boosterincrementvalue, 0);
  seconds(0.2);
  EXPECT_FALSE(flyer().Isbooster);
}

TEST_F(FlyerTest, TheBKeyBoostsOnlyWhileTheControlsShow) {
  input().injectKey(eng::Key::B, true);
  physicsSteps(2);
  // The key is released before flight begins, so this also shows that an early press is not
  // remembered and acted on later.
  input().injectKey(eng::Key::B, false);
  untilFlight();
  EXPECT_FALSE(flyer().Isbooster);
  untilControls();
  input().injectKey(eng::Key::B, true);
  physicsSteps(2);
  input().injectKey(eng::Key::B, false);
  EXPECT_TRUE(flyer().Isbooster);
}

TEST_F(FlyerTest, AStuntSuspendsFlightAndRestartsTheSpeedAt3000) {
  untilControls();
  physicsSteps(100);
  openStuntwindowAndTap();
  EXPECT_TRUE(flyer().Isstuntnow);
  EXPECT_EQ(UIcontrol::Collectedstuntcount, 1);
  // Level 1 asks for no stunt: its counter never counts past that target.
  EXPECT_EQ(ui().Showstunttarget->text, "0/0");
  seconds(3);  // the clip's end event
  EXPECT_FALSE(flyer().Isstuntnow);
  // The text has to match the game's log message letter for letter, odd spelling included.
  EXPECT_TRUE(log.contains("Existst in finished stunt"));
  // Only a range can be checked: flight resumed at 3000 when the clip ended, and the speed has
  // been climbing since.
  EXPECT_LT(flyer().Assignspeed, 9000);
  EXPECT_GE(flyer().Assignspeed, 3000);
}

TEST_F(FlyerTest, TheChuteButtonTogglesTheCanopyAndALandingClosesIt) {
  untilControls();
  // The usual camera mount, kept so that closing the canopy can be shown to return to this very
  // object.
  eng::GameObject* normal = flyer()._camobj.get();
  auto canopy = [&] { return flyer()._Parachuteobj->transform().localScale().y; };
  tap(kChute);
  // Flycount is 0 while the canopy is open and 1 while it is closed.
  EXPECT_EQ(flyer().Flycount, 0);
  EXPECT_EQ(flyer()._camobj.get(), flyer()._parachutecampos.get());
  seconds(0.5);
  EXPECT_NEAR(canopy(), 1, 1e-4);
  tap(kChute);
  EXPECT_EQ(flyer().Flycount, 1);
  EXPECT_EQ(flyer()._camobj.get(), normal);
  seconds(0.5);
  EXPECT_NEAR(canopy(), 0, 1e-4);
  // Closing right after opening is not undone by the opening's second half.
  tap(kChute);
  tap(kChute);
  seconds(0.5);
  EXPECT_NEAR(canopy(), 0, 1e-4);
  // Landing under the canopy folds it away, so the next press opens it again.
  tap(kChute);
  seconds(0.5);
  object("Player/Ground sensor").getComponent<Groundcheck>()->onTriggerEnter(colliderOf("Ground"));
  // The landing has to reset the count as well as the canopy; with the count still at 0 the next
  // press would count as a closing one.
  EXPECT_EQ(flyer().Flycount, 1);
  EXPECT_EQ(flyer()._camobj.get(), normal);
  seconds(0.5);
  EXPECT_NEAR(canopy(), 0, 1e-4);
  tap(kChute);
  EXPECT_EQ(flyer().Flycount, 0);
  seconds(0.5);
  EXPECT_NEAR(canopy(), 1, 1e-4);
}

TEST_F(FlyerTest, ARampThrowsTheFlyerUpByItsHeight) {
  untilControls();
  eng::GameObject& ramp = object("Ramp");
  float startY = flyer().transform().position().y;
  object("Player/Ramp sensor").getComponent<Rampcheck>()->onTriggerEnter(colliderOf("Ramp"));
  // During the throw the body is kinematic and the stick is off, so neither physics nor the player
  // works against the scripted rise.
  EXPECT_TRUE(flyer().thisobj->isKinematic());
  EXPECT_FALSE(flyer().Isjoystickcontrol);
  seconds(1.0);
  // The ramp's vertical scale serves as its height, and the full rise is reached within the first
  // second. Control comes back later, by 1.8 s.
  EXPECT_NEAR(flyer().transform().position().y, startY + ramp.transform().localScale().y, 0.05);
  seconds(0.8);
  EXPECT_FALSE(flyer().thisobj->isKinematic());
  EXPECT_TRUE(flyer().Isjoystickcontrol);
}

TEST_F(FlyerTest, ACrashDuringAStuntThenAContinueSteersAgain) {
  untilControls();
  // The save point comes first because it sets Savepos, the place the resume below returns to.
  sensor().onTriggerEnter(colliderOf("Savepoint 1"));
  openStuntwindowAndTap();
  physicsSteps(5);
  sensor().onTriggerEnter(colliderOf("Rock tower"));
  EXPECT_TRUE(flyer().Isstop);
  EXPECT_FALSE(flyer().Isstuntnow);
  // The offer appears about two seconds after the crash, so the wait runs just past that.
  seconds(2.1);
  ASSERT_TRUE(shown(ui()._watchvideoset));
  offer().Resumenow();
  EXPECT_LT(eng::distance(flyer().transform().position(), UIcontrol::Savepos), 0.01f);
  EXPECT_EQ(flyer().val, 10);
  // The camera stops following at the resume and takes up again about half a second later, so both
  // sides of that delay are checked.
  EXPECT_FALSE(cam().Isfollow);
  seconds(0.55);
  EXPECT_TRUE(cam().Isfollow);
  holdStick(1, 0);
  physicsSteps(50);
  EXPECT_GT(yaw(), 5);  // it steers
}

TEST_F(FlyerTest, ACrashIsHandledOnceAndRagdollsTheFlyer) {
  untilControls();
  eng::Component& rock = colliderOf("Rock tower");
  sensor().onTriggerEnter(rock);
  // A second contact with the same rock must leave the crash state as the first one set it.
  sensor().onTriggerEnter(rock);
  EXPECT_TRUE(flyer().Isstop);
  EXPECT_TRUE(flyer().Iscrashed);
  // The animator has to be off, or it would go on posing the limbs that physics now moves.
  EXPECT_FALSE(flyer()._charanim->enabled());
  EXPECT_FALSE(shown(ui()._Controlset));
  // With the sensors inactive the tumbling body cannot report further crashes.
  for (auto& s : flyer().Checkcrashobjs) EXPECT_FALSE(s->activeSelf());
  for (auto& limb : flyer().Ragdolls) {
    EXPECT_TRUE(limb->useGravity());
    EXPECT_FALSE(limb->isKinematic());
  }
  float y = flyer()._pelvisobj->transform().position().y;
  seconds(1);
  // A free fall from rest covers about 4.9 m in a second, so more than 3 m shows that nothing is
  // holding the body up.
  EXPECT_LT(flyer()._pelvisobj->transform().position().y, y - 3);  // falling freely
  // The limbs hang together at their joints while they fall.
  eng::Vec3 head = flyer().Headpospobj->transform().position();
  EXPECT_LT(eng::distance(head, flyer()._pelvisobj->transform().position()), 1.2f);
}

TEST_F(FlyerTest, InFlightTheRagdollLimbsFollowThePoseAsKinematicBodies) {
  untilControls();
  // Kinematic and without gravity, the limbs go where the pose puts them; a crash reverses both
  // settings.
  for (auto& limb : flyer().Ragdolls) {
    EXPECT_TRUE(limb->isKinematic());
    EXPECT_FALSE(limb->useGravity());
  }
}

TEST_F(FlyerTest, AfterEveryContinueTheBodyFliesOnWithTheFlyer) {
  untilControls();
  // Where the pelvis and the head sit in the flyer's frame.
  auto bodyOnFlyer = [&] {
    // Positions are taken in the flyer's own frame, so they can be compared wherever the flyer is
    // and whichever way it points.
    const eng::Transform& f = flyer().transform();
    return std::pair{f.inverseTransformPoint(flyer()._pelvisobj->transform().position()),
                     f.inverseTransformPoint(flyer().Headpospobj->transform().position())};
  };
  // Measured before any continue, as the reference for both ways of continuing.
  const auto rest = bodyOnFlyer();
  auto expectInPlace = [&](const std::string& when) {
    auto [pelvis, head] = bodyOnFlyer();
    EXPECT_LT(eng::distance(pelvis, rest.first), 0.05f) << when;
    EXPECT_LT(eng::distance(head, rest.second), 0.1f) << when;
  };
  auto expectOnFlyer = [&](const std::string& continued) {
    expectInPlace(continued);
    // Checked once more after flying on, since a limb still left to physics could start in place
    // and only then fall behind.
    seconds(1.5);
    expectInPlace(continued + ", then flying");
  };
  sensor().onTriggerEnter(colliderOf("Savepoint 1"));
  // A second of flight carries the flyer away from the save point, so the continue really has to
  // move it and its body.
  seconds(1);
  pressKey(eng::Key::LeftCtrl);
  expectOnFlyer("left control");
  sensor().onTriggerEnter(colliderOf("Rock tower"));
  seconds(2.1);  // the rag-doll falls until the offer freezes it
  ASSERT_TRUE(shown(ui()._watchvideoset));
  offer().Resumenow();
  expectOnFlyer("a resume after a crash");
}

TEST_F(FlyerTest, CameraIntroFollowsItsPathInRealTimeAtTimeScaleZero) {
  timeScale(0);
  eng::Vec3 last = cam().Campos.back();
  seconds(4.1);
  EXPECT_LT(eng::distance(cam().transform().position(), last), 0.01f);
  // The camera is at the end of its path, yet the intro still counts as running while game time
  // stands still.
  EXPECT_TRUE(cam().Isintro);
  EXPECT_FALSE(flyer()._charanim->getBool("Jump"));  // the jump waits for game time
  timeScale(1);
  // The 4 s wait for the jump starts only now, because none of it passed at time scale zero.
  seconds(5.3);  // 4 s to the jump, then the jump-off clip
  EXPECT_TRUE(flyer().Isstartnow);
}
