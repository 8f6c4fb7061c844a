// Pointer events reach the topmost element that takes them; the pressing element keeps its
// pointer; several pointers at once; inactive and disabled things take no part.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace eng;
using uitest::PointerRecorder;
using Journal = std::vector<std::string>;

namespace {

// Puts recording elements on the canvas, sends them presses, moves and releases, and compares the
// shared journal with the exact sequence expected. Entries read "name:event", so one list shows
// both who was called and in what order, across elements and pointers. Tests that use back_ or
// front_ must call twoSquares() first. The journal keeps growing until it is cleared, so a test
// with several stages either clears it in between or expects the entries of all stages together.
class PointerRoutingTest : public uitest::UiFixture {
 protected:
  // Two overlapping squares: Back (drawn first) and Front (drawn over it).
  void twoSquares() {
    back_ = &target("Back", {500, 500}, {200, 200});
    front_ = &target("Front", {600, 500}, {200, 200});
  }
  // Positions are centres, so Back spans x 400 to 600 and Front 500 to 700. This point is the
  // middle of Front and lies on Back's right edge; the pass-through cases below need that edge to
  // count as inside Back.
  const Vec2 kOverlap{600, 500};
  const Vec2 kBackOnly{420, 500};
  GameObject* back_ = nullptr;
  GameObject* front_ = nullptr;
};

}  // namespace

TEST_F(PointerRoutingTest, TheTopmostElementTakesThePress) {
  twoSquares();
  tap(-1, kOverlap);
  EXPECT_EQ(journal(), (Journal{"Front:down", "Front:up", "Front:click"}));
  journal().clear();
  tap(-1, kBackOnly);
  EXPECT_EQ(journal(), (Journal{"Back:down", "Back:up", "Back:click"}));
  journal().clear();
  tap(-1, {1500, 900});  // nothing there
  EXPECT_TRUE(journal().empty());
}

TEST_F(PointerRoutingTest, WhatCoversAnElementDecidesWhetherItIsReached) {
  struct Case {
    const char* what;
    void (*change)(GameObject& front);
    // What the press alone must write; the comparison comes before the release.
    Journal want;
  };
  const Case kCases[] = {
      {"not a raycast target: passes through",
       [](GameObject& f) { f.getComponent<Image>()->raycastTarget = false; }, {"Back:down"}},
      {"inactive: passes through", [](GameObject& f) { f.setActive(false); }, {"Back:down"}},
      {"image disabled: passes through",
       [](GameObject& f) { f.getComponent<Image>()->setEnabled(false); }, {"Back:down"}},
      {"group lets pointers through",
       [](GameObject& f) { f.addComponent<CanvasGroup>().blocksRaycasts = false; }, {"Back:down"}},
      {"handler disabled: the image still covers", [](GameObject& f) {
         // The contrast to the cases above: the image still stops the press, and with its handler
         // off nobody gets it. Back is not tried, because it lies beneath Front but is not its
         // parent.
         f.getComponent<PointerRecorder>()->setEnabled(false); }, {}},
      {"invisible (alpha 0) still catches",
       [](GameObject& f) { f.getComponent<Image>()->color.a = 0; }, {"Front:down"}},
      {"squashed to nothing (zero scale): passes through",
       [](GameObject& f) { f.transform().setLocalScale({0, 1, 1}); }, {"Back:down"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    twoSquares();
    c.change(*front_);
    // The release at the end of the previous pass wrote entries after that pass was compared, so
    // they have to go before this press.
    journal().clear();
    down(0, kOverlap);
    EXPECT_EQ(journal(), c.want);
    up(0, kOverlap);
    // New squares are made on each pass, so the old ones must be gone or they would catch the next
    // press. Destroyed objects last until the end of a frame, hence the frame that follows.
    world().destroy(*back_);
    world().destroy(*front_);
    frames(1);
  }
}

TEST_F(PointerRoutingTest, AnElementWithoutHandlersPassesThePressToItsParent) {
  GameObject& pad = target("Pad", {500, 500}, {300, 300});
  // Anchored to the middle of Pad, 50 units wide and high, so the tap at Pad's centre lands on the
  // icon first.
  GameObject& icon = element("Icon", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {50, 50}, &pad);
  icon.addComponent<Image>();
  tap(0, {500, 500});
  EXPECT_EQ(journal(), (Journal{"Pad:down", "Pad:up", "Pad:click"}));
}

TEST_F(PointerRoutingTest, ThePressingElementKeepsDragAndUpWhenTheFingerLeavesIt) {
  twoSquares();
  down(0, kBackOnly);
  move(0, {425, 500});   // within the drag threshold
  move(0, {600, 500});   // over Front now
  move(0, {1500, 900});  // over nothing
  up(0, {1500, 900});
  // The first move covers 5 units and writes nothing. The second passes the threshold and gives
  // both begin and the first drag. Front stays silent although the finger crosses it, and up comes
  // before end, with no click because the release is off Back.
  EXPECT_EQ(journal(), (Journal{"Back:down", "Back:begin", "Back:drag", "Back:drag", "Back:up", "Back:end"}));
  EXPECT_EQ(back_->getComponent<PointerRecorder>()->lastPosition, Vec2(1500, 900));
}

TEST_F(PointerRoutingTest, AClickNeedsDownAndUpOnTheSameElement) {
  twoSquares();
  down(0, kBackOnly);
  up(0, {750, 500});  // released over Front
  // The pointer is far from its press by now, yet there is no begin or drag: the jump came with
  // the release, without a move.
  EXPECT_EQ(journal(), (Journal{"Back:down", "Back:up"}));
}

TEST_F(PointerRoutingTest, TwoFingersAtOnceEachKeepTheirElement) {
  GameObject& stick = target("Stick", {300, 300}, {300, 300});
  GameObject& jump = target("Jump", {1600, 300}, {200, 200});
  down(0, {300, 300});
  move(0, {350, 330});
  down(1, {1600, 300});
  move(0, {380, 360});
  up(1, {1610, 310});
  move(0, {390, 370});
  up(0, {390, 370});
  // The two pointers interleave without disturbing each other. Stick still gets a click after its
  // drag, because it was pressed and released on the same element; the order at the end is up,
  // click, end.
  EXPECT_EQ(journal(), (Journal{"Stick:down", "Stick:begin", "Stick:drag", "Jump:down", "Stick:drag",
                                "Jump:up", "Jump:click", "Stick:drag", "Stick:up", "Stick:click", "Stick:end"}));
  EXPECT_EQ(stick.getComponent<PointerRecorder>()->lastPointer, 0);
  EXPECT_EQ(jump.getComponent<PointerRecorder>()->lastPointer, 1);
}

TEST_F(PointerRoutingTest, EventsArriveWhileTimeStandsStill) {
  twoSquares();
  timeScale(0);
  tap(0, kOverlap);
  EXPECT_EQ(journal(), (Journal{"Front:down", "Front:up", "Front:click"}));
}

TEST_F(PointerRoutingTest, AHigherSortOrderCanvasIsHitFirst) {
  GameObject& popupCanvas = world().createObject("Popup");
  popupCanvas.addComponent<Canvas>().sortOrder = 5;
  // Dialog and Hud cover the same square, so creation order alone would favour Hud.
  target("Dialog", {500, 500}, {200, 200}, &popupCanvas);
  target("Hud", {500, 500}, {200, 200});  // on the first canvas, created later
  tap(0, {500, 500});
  EXPECT_EQ(journal(), (Journal{"Dialog:down", "Dialog:up", "Dialog:click"}));
}

TEST_F(PointerRoutingTest, RotatedElementsAreHitInsideTheirTurnedRectangle) {
  GameObject& bar = target("Bar", {960, 540}, {400, 40});
  // Turned about its centre, the 400x40 bar covers x 940 to 980 and y 340 to 740. That takes in
  // (960, 700) and leaves out (1100, 540), so one set of events is expected from two taps.
  bar.transform().setLocalEulerAngles({0, 0, 90});
  tap(0, {960, 700});  // inside once turned upright, outside the unturned bar
  tap(0, {1100, 540}); // inside the unturned bar only
  EXPECT_EQ(journal(), (Journal{"Bar:down", "Bar:up", "Bar:click"}));
}

TEST_F(PointerRoutingTest, TheInputSystemsPointerEventsAreRouted) {
  auto* input = world().system<InputSystem>();
  if (!input) GTEST_SKIP() << "no input system in this build";
  twoSquares();
  // Down and up are queued before a single frame, so that frame must handle both, in order, to
  // produce the click.
  input->injectPointer({PointerPhase::Down, 3, kOverlap});
  input->injectPointer({PointerPhase::Up, 3, kOverlap});
  frames(1);
  EXPECT_EQ(journal(), (Journal{"Front:down", "Front:up", "Front:click"}));
}

TEST_F(PointerRoutingTest, AnElementRemovedWhilePressedIsNoLongerCalled) {
  twoSquares();
  down(0, kBackOnly);
  move(0, {300, 500});
  world().destroy(*back_);
  move(0, {250, 500});  // the frame that destroys it has ended: no more drags
  up(0, {250, 500});
  // The drags are those to 300 and 250. Destruction waits for the end of the frame, so the second
  // still arrives; after that neither up nor end is sent.
  EXPECT_EQ(journal(), (Journal{"Back:down", "Back:begin", "Back:drag", "Back:drag"}));
  tap(0, kOverlap);  // the next press works as usual
  // The journal was not cleared, so just its last entry is checked.
  EXPECT_EQ(journal().back(), "Front:click");
}

TEST_F(PointerRoutingTest, AnElementSwitchedOffWhilePressedGetsNoUp) {
  twoSquares();
  down(0, kBackOnly);
  back_->setActive(false);
  up(0, kBackOnly);
  EXPECT_EQ(journal(), (Journal{"Back:down"}));
}

TEST_F(PointerRoutingTest, GameInputCanAskWhetherATouchBelongsToTheUi) {
  twoSquares();
  down(0, kOverlap);    // on an element
  down(1, {1500, 900});  // on the open screen
  EXPECT_TRUE(ui().isPointerOverGameObject(0));
  EXPECT_FALSE(ui().isPointerOverGameObject(1));
  // The answer depends on who took the press, not on what lies under the finger now; it lasts
  // until the release.
  move(0, {1500, 100});  // slid off, still the element's
  EXPECT_TRUE(ui().isPointerOverGameObject(0));
  up(0, {1500, 100});
  up(1, {1500, 900});
  EXPECT_FALSE(ui().isPointerOverGameObject(0));
}
