// The games service's screens laid out on a 16:9 screen and on a tall phone's 19.5:9: every
// element inside the screen, every one-line text within its box, and the achievement cards
// apart from each other and from the close button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/GamesServices.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "harness/WorldFixture.h"

namespace {

// Holds two opposite corners in screen pixels. checkFits treats x0, y0 as the low corner and x1,
// y1 as the high one.
struct Box {
  float x0, y0, x1, y1;
  // The comparisons are strict, so boxes that merely share an edge do not overlap: x ranges 0 to
  // 10 and 10 to 20 fail at 10 < 10.
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct ScreenSize {
  int width, height;
};

class GamesScreensLayoutTest : public testing_support::WorldFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // The Player answer leaves the sign-in screen waiting for a tap. With one of the other answers
  // it would close by itself in the frame that checkFits runs, before its boxes are measured.
  void SetUp() override {
    WorldFixture::SetUp();
    world().setScreen({GetParam().width, GetParam().height, 96});
    service_ = world().system<eng::GamesServices>()->local();
    service_->setHeadlessAnswer(eng::SignInAnswer::Player);
  }

  // Corners 0 and 2 are diagonal to each other, so they are enough to give the whole box. The
  // element must have a RectTransform.
  Box boxOf(eng::GameObject& o) {
    auto c = o.getComponent<eng::RectTransform>()->screenCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
  }
  // Walks depth first, handing a parent to `fn` before its children. The root itself is not
  // passed, and paths start below it, as in "Panel/Card 1".
  void forEachElement(eng::GameObject& root, const std::function<void(eng::GameObject&, const std::string&)>& fn,
                      const std::string& path = "") {
    for (eng::Transform* t : root.transform().children()) {
      eng::GameObject& child = t->gameObject();
      const std::string childPath = path.empty() ? child.name() : path + "/" + child.name();
      fn(child, childPath);
      forEachElement(child, fn, childPath);
    }
  }
  // Everything of the screen inside the screen; one-line texts within their boxes.
  void checkFits(eng::GameObject* root) {
    ASSERT_NE(root, nullptr);
    frames(1);
    // Converts text widths from layout units, 1080 to the screen's height, into pixels: at a
    // height of 720 the scale is 2/3, so a 300-unit text takes 200 pixels.
    const float scale = static_cast<float>(GetParam().height) / 1080.0f;
    forEachElement(*root, [&](eng::GameObject& o, const std::string& path) {
      const Box b = boxOf(o);
      // Half a pixel of tolerance on each side keeps rounding in the layout from failing the test.
      EXPECT_GE(b.x0, -0.5f) << path;
      EXPECT_GE(b.y0, -0.5f) << path;
      EXPECT_LE(b.x1, GetParam().width + 0.5f) << path;
      EXPECT_LE(b.y1, GetParam().height + 0.5f) << path;
      auto* text = o.getComponent<eng::Text>();
      // A text named "Note" is spared the one-line width check, but its box has still been held to
      // the screen's edges above.
      if (text && o.name() != "Note") {
        EXPECT_LE(text->preferredWidth() * scale, b.x1 - b.x0 + 0.5f) << path;
      }
    });
  }

  eng::LocalGamesService* service_ = nullptr;
};

}  // namespace

TEST_P(GamesScreensLayoutTest, TheSignInScreenFits) {
  service_->signInScreen().open();
  checkFits(service_->signInScreen().root());
  const Box signIn = boxOf(*world().findByPath("Sign-in screen/Panel/Sign in button"));
  const Box notNow = boxOf(*world().findByPath("Sign-in screen/Panel/Not now button"));
  EXPECT_FALSE(signIn.overlaps(notNow));
}

TEST_P(GamesScreensLayoutTest, TenAchievementCardsFitApartFromEachOtherAndTheCloseButton) {
  // Titles alternate between two lengths and the first four cards carry the longer unlocked
  // status, so both kinds of card are measured.
  std::vector<eng::AchievementsScreen::Card> cards;
  for (int i = 0; i < 10; ++i)
    cards.push_back({i % 2 ? "Sharp Shooter General" : "Hero Of The Land", i < 4, i < 4 ? "Unlocked 28 Sep 2026" : "Locked"});
  service_->achievementsScreen().open(cards);
  checkFits(service_->achievementsScreen().root());
  std::vector<Box> boxes;
  for (int i = 1; i <= 10; ++i)
    boxes.push_back(boxOf(*world().findByPath("Achievements screen/Panel/Card " + std::to_string(i))));
  boxes.push_back(boxOf(*world().findByPath("Achievements screen/Panel/Close button")));
  boxes.push_back(boxOf(*world().findByPath("Achievements screen/Panel/Tally")));
  // Compares each pair once: 12 boxes give 66 pairs. In a failure message 0 to 9 are the cards, 10
  // is the close button and 11 the tally.
  for (size_t a = 0; a < boxes.size(); ++a)
    for (size_t b = a + 1; b < boxes.size(); ++b) EXPECT_FALSE(boxes[a].overlaps(boxes[b])) << a << " and " << b;
}

TEST_P(GamesScreensLayoutTest, TheLeaderboardFitsWithALongScore) {
  // The largest signed 32-bit value, ten digits wide.
  service_->leaderboardScreen().open("Best Score", eng::LocalGamesService::kPlayerName, 2147483647);
  checkFits(service_->leaderboardScreen().root());
}

INSTANTIATE_TEST_SUITE_P(Screens, GamesScreensLayoutTest,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{2340, 1080}),
                         [](const auto& info) {
                           // Gives names such as "1280x720"; GoogleTest accepts just letters,
                           // digits and underscores in a parameter name.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
