// The on-screen stick's formulas in both layouts, normalising, the knob and the axis fall-back.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/LevelFixture.h"
#include "game/flight/Virtualjoystick.h"
#include "game/frontend/PlayerOptions.h"

using namespace game;
using testing_support::LevelFixture;

namespace {

class JoystickTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    ASSERT_TRUE(loadLevel(1));
    untilControls();  // the stick starts when the controls first show
  }
  Virtualjoystick& stick() { return *ui()._virtualjoystickobj; }
  eng::RectTransform& bg() { return *stick().gameObject().getComponent<eng::RectTransform>(); }
  // A point given as fractions of the background's width and height from its lower left.
  eng::Vec2 at(float fx, float fy) {
    auto c = bg().screenCorners();  // lower-left, upper-left, upper-right, lower-right
    return c[0] + (c[3] - c[0]) * fx + (c[1] - c[0]) * fy;
  }
  void expectValue(float x, float z) {
    EXPECT_NEAR(stick().inputvector.x, x, 1e-3);
    EXPECT_NEAR(stick().inputvector.y, 0, 1e-6);
    EXPECT_NEAR(stick().inputvector.z, z, 1e-3);
  }
};

const float r = std::sqrt(0.5f);

}  // namespace

TEST_F(JoystickTest, NormalLayoutWithThePivotAtTheLowerRight) {
  struct Case {
    float fx, fy, x, z;
  };
  const Case cases[] = {
      {1, 0, r, -r},        // the pivot: (1, 0, -1) normalised
      {0.5f, 0.5f, 0, 0},   // the centre
      {0.75f, 0.5f, 0.5f, 0},
      {0.5f, 0.9f, 0, 0.8f},
      {0, 1, -r, r},
      {3, 0.5f, 1, 0},      // far outside: full deflection in its direction
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fx << "," << c.fy);
    stick().Dragat(at(c.fx, c.fy), nullptr);
    expectValue(c.x, c.z);
    EXPECT_LE(glm::length(stick().inputvector), 1.0001f);
  }
}

TEST_F(JoystickTest, TheKnobFollowsTheFingerAndStopsOnTheEllipse) {
  stick().Dragat(at(0.75f, 0.5f), nullptr);
  auto* knob = stick().Joystickimage->gameObject().getComponent<eng::RectTransform>();
  eng::Vec2 size = bg().rect().size();
  EXPECT_NEAR(knob->anchoredPosition.x, size.x / 4, 0.01f);
  EXPECT_NEAR(knob->anchoredPosition.y, 0, 0.01f);
  stick().Dragat(at(5, 5), nullptr);
  eng::Vec2 p = knob->anchoredPosition;
  float e = (p.x * p.x) / (size.x * size.x / 4) + (p.y * p.y) / (size.y * size.y / 4);
  EXPECT_NEAR(e, 1, 1e-3);
}

TEST_F(JoystickTest, MirroredLayoutWithThePivotAtTheLowerLeft) {
  stick().Sidecount = 1;
  bg().pivot = {0, 0};
  frames(1);
  stick().Dragat(at(0, 0), nullptr);  // the pivot again
  expectValue(r, -r);
  stick().Dragat(at(1, 0.5f), nullptr);  // the right edge reads -1
  expectValue(-1, 0);
  auto* knob = stick().Joystickimage->gameObject().getComponent<eng::RectTransform>();
  EXPECT_GT(knob->anchoredPosition.x, 0);  // the knob still follows the finger
}

TEST_F(JoystickTest, PointerEventsDriveItAndReleasingResetsAtOnce) {
  frames(1);
  input().injectPointer({eng::PointerPhase::Down, 0, at(0.9f, 0.5f)});
  frames(1);
  EXPECT_GT(stick().Horizontal(), 0.5f);
  input().injectPointer({eng::PointerPhase::Move, 0, at(0.5f, 0.95f)});
  frames(1);
  EXPECT_GT(stick().Vertical(), 0.8f);
  input().injectPointer({eng::PointerPhase::Up, 0, at(0.5f, 0.95f)});
  frames(1);
  expectValue(0, 0);
}

TEST_F(JoystickTest, WithNoTouchEachAxisFallsBackToTheNamedAxis) {
  input().injectAxisRaw("Horizontal", -0.6f);
  frames(1);
  EXPECT_NEAR(stick().Horizontal(), -0.6f, 1e-4);
  stick().inputvector = {0, 0, 0.4f};  // an exact 0 on one axis falls back for that axis only
  EXPECT_NEAR(stick().Horizontal(), -0.6f, 1e-4);
  EXPECT_NEAR(stick().Vertical(), 0.4f, 1e-4);
  stick().ResetJoystick();
  input().injectAxisRaw("Horizontal", 0);
  frames(1);
  EXPECT_EQ(stick().Horizontal(), 0);
}

// The player's steering options scale the stick and the axes before the flyer reads them.
TEST_F(JoystickTest, SensitivityScalesAndInvertingTurnsTheVerticalBeforeTheFlyerReadsIt) {
  struct Case {
    float sensitivity;
    bool invert;
    float fx, fy;      // where the finger is on the stick's background
    float h, v;        // what the flyer is handed
  };
  const Case cases[] = {
      {1, false, 0.75f, 0.65f, 0.5f, 0.3f},
      {2, false, 0.75f, 0.65f, 1, 0.6f},        // doubled, the horizontal held at full travel
      {0.5f, false, 0.75f, 0.65f, 0.25f, 0.15f},
      {1, true, 0.75f, 0.65f, 0.5f, -0.3f},
      {2, true, 0.5f, 0.9f, 0, -1},             // inverted and held within -1..1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sensitivity << (c.invert ? " inverted" : ""));
    PlayerOptions::setSteeringSensitivity(c.sensitivity);
    PlayerOptions::setInvertVertical(c.invert);
    stick().Dragat(at(c.fx, c.fy), nullptr);
    EXPECT_NEAR(stick().Horizontal(), c.h, 1e-3);
    EXPECT_NEAR(stick().Vertical(), c.v, 1e-3);
    physicsSteps(1);
    const float dt = eng::Time::kPhysicsStep;
    EXPECT_NEAR(flyer()._Horizontal, c.h * dt * 25, 1e-4);
    EXPECT_NEAR(flyer()._Vertical, c.v * dt * 25, 1e-4);
  }
  stick().ResetJoystick();
  PlayerOptions::setSteeringSensitivity(1.5f);
  PlayerOptions::setInvertVertical(true);
  input().injectAxisRaw("Vertical", 0.4f);  // the keys' and pad's axes alike
  frames(1);
  EXPECT_NEAR(stick().Vertical(), -0.6f, 1e-3);
}

TEST_F(JoystickTest, TheAutopilotFliesWithTheStickAsItIsWhateverThePlayersOptions) {
  PlayerOptions::setSteeringSensitivity(2);
  PlayerOptions::setInvertVertical(true);
  stick().playerOptionsApply = false;
  stick().Dragat(at(0.75f, 0.65f), nullptr);
  EXPECT_NEAR(stick().Horizontal(), 0.5f, 1e-3);
  EXPECT_NEAR(stick().Vertical(), 0.3f, 1e-3);
}
