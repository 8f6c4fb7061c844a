// UI elements moved and faded the way the menus do it: a page slid off by a local-x tween on
// the real-time clock while the game is paused, a panel faded out by an opacity tween.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace eng;
using uitest::screenBox;

namespace {

class UiTweenTest : public uitest::UiFixture {};

}  // namespace

TEST_F(UiTweenTest, APageSlidByLocalXWhilePausedEndsOffScreenAndTapsFollowIt) {
  GameObject& page = element("Page", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  GameObject& play = target("Play", {960, 540}, {200, 100}, &page);
  timeScale(0);
  Tween::moveLocalX(page, -1920, 0.5f).realTime();
  seconds(0.6);
  EXPECT_NEAR(screenBox(*page.getComponent<RectTransform>()).xMin(), -1920, 1e-2f);
  EXPECT_NEAR(page.getComponent<RectTransform>()->anchoredPosition.x, -1920, 1e-2f);
  tap(0, {960, 540});  // where the button was: nothing there now
  EXPECT_TRUE(journal().empty());
  Tween::moveLocalX(page, 0, 0.5f).realTime();
  seconds(0.6);
  tap(0, {960, 540});
  EXPECT_EQ(journal(), (std::vector<std::string>{"Play:down", "Play:up", "Play:click"}));
  (void)play;
}

TEST_F(UiTweenTest, OpacityTweensFadeImagesAndTexts) {
  GameObject& panel = element("Panel", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 300});
  Image& img = panel.addComponent<Image>();
  GameObject& label = element("Label", {0, 0}, {0, 0}, {0, 0}, {400, 0}, {300, 300});
  Text& text = label.addComponent<Text>();
  Tween::opacity(panel, 0, 0.3f);
  Tween::opacity(label, 0.25f, 0.3f);
  seconds(0.5);
  EXPECT_NEAR(img.color.a, 0, 1e-5f);
  EXPECT_NEAR(text.color.a, 0.25f, 1e-5f);
  // A fully faded image still covers what lies below it, as in common engines.
  EXPECT_EQ(ui().raycast({150, 150}), &panel);
}
