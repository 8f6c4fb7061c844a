// Injected pointer events reach the frame's event list, in order, for that frame only, and
// several fingers are held at once.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::WorldFixture;

namespace {

class PointerInputTest : public WorldFixture {
 protected:
  InputSystem& input() { return *world().system<InputSystem>(); }
};

TEST_F(PointerInputTest, InjectedEventsReachTheNextFrameOnly) {
  input().injectPointer({PointerPhase::Down, 0, {100, 50}});
  input().injectPointer({PointerPhase::Down, 1, {1100, 60}});
  EXPECT_TRUE(input().pointerEvents().empty());  // taken in at the frame start
  frames(1);
  ASSERT_EQ(input().pointerEvents().size(), 2u);
  EXPECT_EQ(input().pointerEvents()[0].pointerId, 0);
  EXPECT_EQ(input().pointerEvents()[1].position, Vec2(1100, 60));
  EXPECT_EQ(input().heldPointers().size(), 2u);
  frames(1);
  EXPECT_TRUE(input().pointerEvents().empty());
  EXPECT_EQ(input().heldPointers().size(), 2u);
}

TEST_F(PointerInputTest, MovesAndReleasesUpdateTheHeldPointers) {
  input().injectPointer({PointerPhase::Down, 0, {100, 50}});
  input().injectPointer({PointerPhase::Down, -1, {400, 300}});
  frames(1);
  input().injectPointer({PointerPhase::Move, 0, {120, 70}});
  input().injectPointer({PointerPhase::Up, -1, {410, 310}});
  frames(1);
  ASSERT_EQ(input().pointerEvents().size(), 2u);
  EXPECT_EQ(input().pointerEvents()[1].phase, PointerPhase::Up);
  auto held = input().heldPointers();
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].pointerId, 0);
  EXPECT_EQ(held[0].position, Vec2(120, 70));
  EXPECT_EQ(input().mousePosition(), Vec2(410, 310));
}

TEST_F(PointerInputTest, FocusAndQuitEventsReachTheWorld) {
  input().injectFocus(true);
  frames(1);
  EXPECT_TRUE(world().focusPaused());
  input().injectFocus(false);
  input().injectQuit();
  frames(1);
  EXPECT_FALSE(world().focusPaused());
  EXPECT_TRUE(world().quitRequested());
}

}  // namespace
