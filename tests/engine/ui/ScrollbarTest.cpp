// A scroll bar's value places its handle and scrolls the content inside its viewport; the
// handle can be dragged and the track pressed.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"

using namespace eng;
using uitest::screenBox;

namespace {

class ScrollbarTest : public uitest::UiFixture {
 protected:
  // A 400x300 viewport at (100, 100) holding a list of 400 x contentLength (or contentLength
  // x 300 when horizontal), and a 20-unit bar beside it (below it when horizontal).
  void build(ScrollbarDirection dir, float contentLength) {
    bool vertical = dir == ScrollbarDirection::BottomToTop || dir == ScrollbarDirection::TopToBottom;
    GameObject& view = element("View", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300});
    GameObject& list = vertical
        ? element("List", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, contentLength}, &view)
        : element("List", {0, 0}, {0, 1}, {0, .5f}, {0, 0}, {contentLength, 0}, &view);
    GameObject& bar = vertical ? element("Bar", {0, 0}, {0, 0}, {0, 0}, {600, 100}, {20, 300})
                               : element("Bar", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {400, 20});
    bar.addComponent<Image>();
    GameObject& handle = element("Handle", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, &bar);
    handle.addComponent<Image>();
    bar_ = &bar.addComponent<Scrollbar>();
    bar_->direction = dir;
    bar_->content = list.getComponent<RectTransform>();
    bar_->handleRect = handle.getComponent<RectTransform>();
    bar_->onValueChanged.subscribe([this](float v) { changes_.push_back(v); });
    list_ = list.getComponent<RectTransform>();
    handle_ = handle.getComponent<RectTransform>();
    frames(1);
  }

  Scrollbar* bar_ = nullptr;
  RectTransform* list_ = nullptr;
  RectTransform* handle_ = nullptr;
  std::vector<float> changes_;
};

}  // namespace

TEST_F(ScrollbarTest, TheValueScrollsAVerticalListAndPlacesTheHandle) {
  build(ScrollbarDirection::BottomToTop, 900);
  struct Step {
    float value, listBottom, handleBottom;
  };
  // The view spans y 100..400; the list is three views long, so the handle is a third.
  const Step kSteps[] = {{1, -500, 300}, {0.5f, -200, 200}, {0, 100, 100}, {2, -500, 300}};
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.value);
    bar_->setValue(s.value);
    frames(1);
    UiRect list = screenBox(*list_), handle = screenBox(*handle_);
    EXPECT_NEAR(list.yMin(), s.listBottom, 1e-3f);
    EXPECT_NEAR(list.height, 900, 1e-3f);
    EXPECT_NEAR(handle.yMin(), s.handleBottom, 1e-3f);
    EXPECT_NEAR(handle.height, 100, 1e-3f);
  }
  EXPECT_FLOAT_EQ(bar_->size, 1.0f / 3);
  EXPECT_EQ(changes_, (std::vector<float>{1, 0.5f, 0, 1}));
}

TEST_F(ScrollbarTest, HorizontalDirectionsScrollFromTheirStart) {
  struct Case {
    ScrollbarDirection dir;
    float value, listLeft;
  };
  // The view spans x 100..500; the list is 1000 wide.
  const Case kCases[] = {{ScrollbarDirection::LeftToRight, 0, 100},
                         {ScrollbarDirection::LeftToRight, 1, -500},
                         {ScrollbarDirection::RightToLeft, 0, -500},
                         {ScrollbarDirection::RightToLeft, 1, 100}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.dir)) + " at " + std::to_string(c.value));
    build(c.dir, 1000);
    bar_->setValue(c.value);
    frames(1);
    EXPECT_NEAR(screenBox(*list_).xMin(), c.listLeft, 1e-3f);
    world().destroy(object("Canvas/View"));
    world().destroy(object("Canvas/Bar"));
    frames(1);
  }
}

TEST_F(ScrollbarTest, DraggingTheHandleAndPressingTheTrackSetTheValue) {
  build(ScrollbarDirection::BottomToTop, 900);
  bar_->setValue(0);  // handle over y 100..200
  frames(1);
  down(0, {610, 150});
  move(0, {610, 250});  // the handle's centre follows at once, no drag threshold
  EXPECT_NEAR(bar_->value(), 0.5f, 1e-4f);
  move(0, {610, 900});  // far past the end
  EXPECT_NEAR(bar_->value(), 1, 1e-4f);
  up(0, {610, 900});
  // Grabbed off-centre, the handle keeps the grip.
  bar_->setValue(0.5f);  // handle over 200..300
  frames(1);
  down(0, {610, 280});
  EXPECT_NEAR(bar_->value(), 0.5f, 1e-4f);
  move(0, {610, 300});
  EXPECT_NEAR(bar_->value(), 0.6f, 1e-4f);
  up(0, {610, 300});
  // Pressing the track away from the handle centres the handle there.
  bar_->setValue(0);
  frames(1);
  down(0, {610, 300});
  EXPECT_NEAR(bar_->value(), 0.75f, 1e-4f);
  up(0, {610, 300});
  EXPECT_NEAR(screenBox(*list_).yMin(), -500 + 0.25f * 600, 1e-3f);
}

TEST_F(ScrollbarTest, AListShorterThanTheViewStaysAtTheTop) {
  build(ScrollbarDirection::BottomToTop, 200);
  bar_->setValue(0);
  frames(1);
  EXPECT_NEAR(screenBox(*list_).yMax(), 400, 1e-3f);
  EXPECT_FLOAT_EQ(bar_->size, 1);
}
