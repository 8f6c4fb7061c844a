// The device path: SDL events (on the dummy video driver) become pointer, key, pad, focus and
// quit input, with window coordinates turned into drawable pixels from the lower left, touch
// emulation dropped, fingers numbered from 0, and game pads plugged in and out while running.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlEventPusher.h"
#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::WorldFixture;

namespace {

constexpr int kW = 640, kH = 360;

class SdlInputTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    std::string error;
    if (!sdl.open(kW, kH, error)) GTEST_SKIP() << "no SDL video driver: " << error;
  }
  InputSystem& input() { return *world().system<InputSystem>(); }
  SdlEventPusher sdl;
};

TEST_F(SdlInputTest, MouseBecomesPointerMinusOneFromTheLowerLeft) {
  sdl.mouseMotion(10, 10);  // no button held: not a pointer event
  sdl.mouseButton(true, 100, 60);
  sdl.mouseMotion(110, 70);
  sdl.mouseButton(false, 120, 80);
  sdl.mouseButton(true, 5, 5, /*fromTouch=*/true);  // a touch's emulated click
  frames(1);
  const auto& ev = input().pointerEvents();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].phase, PointerPhase::Down);
  EXPECT_EQ(ev[0].pointerId, -1);
  EXPECT_EQ(ev[0].position, Vec2(100, kH - 60));
  EXPECT_EQ(ev[1].phase, PointerPhase::Move);
  EXPECT_EQ(ev[1].position, Vec2(110, kH - 70));
  EXPECT_EQ(ev[2].phase, PointerPhase::Up);
  EXPECT_TRUE(input().heldPointers().empty());
}

TEST_F(SdlInputTest, FingersAreNumberedFromZeroAndSeveralAreHeldAtOnce) {
  sdl.finger(9001, 0, 0.25f, 0.5f);
  sdl.finger(42, 0, 0.75f, 0.25f);
  sdl.finger(7, 0, 0.1f, 0.1f, /*fromMouse=*/true);  // a mouse's emulated touch
  frames(1);
  ASSERT_EQ(input().pointerEvents().size(), 2u);
  EXPECT_EQ(input().pointerEvents()[0].pointerId, 0);
  EXPECT_EQ(input().pointerEvents()[0].position, Vec2(0.25f * kW, 0.5f * kH));
  EXPECT_EQ(input().pointerEvents()[1].pointerId, 1);
  EXPECT_EQ(input().pointerEvents()[1].position, Vec2(0.75f * kW, 0.75f * kH));
  EXPECT_EQ(input().heldPointers().size(), 2u);

  sdl.finger(9001, 2, 0.3f, 0.5f);  // the first thumb lifts; a new one takes its number
  sdl.finger(555, 0, 0.5f, 0.5f);
  sdl.finger(42, 1, 0.8f, 0.25f);
  frames(1);
  ASSERT_EQ(input().pointerEvents().size(), 3u);
  EXPECT_EQ(input().pointerEvents()[0].phase, PointerPhase::Up);
  EXPECT_EQ(input().pointerEvents()[0].pointerId, 0);
  EXPECT_EQ(input().pointerEvents()[1].pointerId, 0);
  EXPECT_EQ(input().pointerEvents()[2].pointerId, 1);
  EXPECT_EQ(input().heldPointers().size(), 2u);
}

TEST_F(SdlInputTest, KeysIncludingBothBackKeys) {
  struct Row {
    const char* sdlName;
    Key key;
  };
  const std::vector<Row> rows = {{"B", Key::B},
                                 {"Space", Key::Space},
                                 {"Left Ctrl", Key::LeftCtrl},
                                 {"Escape", Key::Escape},
                                 {"AC Back", Key::Escape},
                                 {"Right", Key::Right},
                                 {"W", Key::W}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.sdlName);
    ASSERT_TRUE(sdl.key(r.sdlName, true));
    frames(1);
    EXPECT_TRUE(input().getKeyDown(r.key));
    EXPECT_TRUE(input().getKey(r.key));
    sdl.key(r.sdlName, false);
    frames(1);
    EXPECT_FALSE(input().getKey(r.key));
  }
}

TEST_F(SdlInputTest, WindowEventsPauseAndQuitTheWorld) {
  sdl.focus(false);
  frames(1);
  EXPECT_TRUE(world().focusPaused());
  sdl.focus(true);
  frames(1);
  EXPECT_FALSE(world().focusPaused());
  sdl.minimised(true);
  frames(1);
  EXPECT_TRUE(world().focusPaused());
  sdl.minimised(false);
  sdl.quit();
  frames(1);
  EXPECT_FALSE(world().focusPaused());
  EXPECT_TRUE(world().quitRequested());
}

TEST_F(SdlInputTest, AGamePadPluggedInWhileRunningSteersUntilUnplugged) {
  frames(1);  // the input system opens game pad support on its first poll
  std::string error;
  if (!sdl.attachPad(error)) GTEST_SKIP() << "no virtual game pad: " << error;
  frames(1);
  ASSERT_TRUE(input().padConnected());
  sdl.padAxis(0, 0.1f);   // left stick x, inside the dead zone
  sdl.padAxis(1, -0.5f);  // left stick pushed up (SDL's y grows downwards)
  frames(1);
  EXPECT_EQ(input().getAxis("Horizontal"), 0.0f);
  EXPECT_NEAR(input().getAxis("Vertical"), 0.5f, 1e-3f);
  sdl.padAxis(0, 0.8f);
  frames(1);
  EXPECT_NEAR(input().getAxis("Horizontal"), 0.8f, 1e-3f);
  sdl.detachPad();
  frames(1);
  EXPECT_FALSE(input().padConnected());
  EXPECT_EQ(input().getAxis("Horizontal"), 0.0f);
  EXPECT_EQ(input().getAxis("Vertical"), 0.0f);
}

}  // namespace
