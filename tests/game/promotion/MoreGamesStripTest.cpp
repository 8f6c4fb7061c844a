// The more-games strip on the level-complete panel, reached as a player reaches it: the
// level's finish, the panel, its home button. One slot shows per completion, the next one in
// turn, across levels and runs; whatever index was stored and however short the lists are,
// the strip stays inside them, and a slot without a link opens nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Image.h"
#include "game/promotion/LCMoreGames.h"
#include "game/promotion/LevelPromotionFixture.h"
#include "game/promotion/PromotionCanvasPiece.h"

using game::LCMoreGames;
using game::UIcontrol;

namespace {

const std::string kStrip = "Promotion canvas/More games";

class MoreGamesStripTest : public testing_support::LevelPromotionFixture {
 protected:
  void SetUp() override {
    LevelPromotionFixture::SetUp();
    eng::Device::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The level with the promotion root and the strip; `pictures` downloaded pictures and the
  // click links given, the strip built from them when `built`.
  void start(int pictures, const std::vector<std::string>& links, bool built = true) {
    loadWithPromotion(1);
    spawn(testing_support::promotionCanvasPiece("More games"));
    frames(1, 0);
    for (int i = 0; i < pictures; ++i)
      ads().MgImgList.push_back(std::make_shared<eng::PixelImage>(8, 8, eng::Color(0.1f * i, 0.5f, 0.2f, 1)));
    ads().MgLinkToList = links;
    if (built) strip().CreateMGList(pictures);
  }
  LCMoreGames& strip() { return *LCMoreGames::instance; }
  // The run to the finish with every target met; the level-complete panel shows 2 s later.
  void completeLevel() {
    untilControls();
    UIcontrol::Collectedcirclecount = UIcontrol::Targetcirclecount;
    UIcontrol::Collectedstuntcount = UIcontrol::Targetstutncount;
    sensor().onTriggerEnter(colliderOf("Finish"));
    seconds(2.1);
    ASSERT_TRUE(shown(ui().Levelcompleteset));
  }
  // Home from the panel, then the level again, as the next attempt of a player.
  void homeAndPlayAgain() {
    tap("HUD/Level complete/Box/Home");
    frames(2);
    ASSERT_EQ(world().activeSceneName(), "Menu");
    EXPECT_FALSE(stripShown()) << "home hides the strip";
    ASSERT_TRUE(world().loadSceneNow("Testcourse")) << world().lastLoadError();
    frames(1, 0);
  }
  bool stripShown() { return object(kStrip).activeInHierarchy(); }
  std::string slot(int i) { return kStrip + "/Slot " + std::to_string(i); }
  // The one slot showing; -1 when none or more than one.
  int shownSlot() {
    int found = -1;
    for (int i = 0; i < LCMoreGames::kSlots; ++i) {
      if (!object(slot(i)).activeSelf()) continue;
      if (found >= 0) return -1;
      found = i;
    }
    return found;
  }
  std::vector<std::string> opened;
};

}  // namespace

TEST_F(MoreGamesStripTest, EachCompletionShowsTheNextSlotInTurnAndHomeHidesIt) {
  start(3, {"market://details?id=com.example.a", "market://details?id=com.example.b", "market://details?id=com.example.c"});
  EXPECT_FALSE(stripShown()) << "hidden until a level is complete";
  for (int expected : {0, 1, 2, 0}) {
    SCOPED_TRACE(expected);
    completeLevel();
    EXPECT_TRUE(stripShown());
    EXPECT_EQ(shownSlot(), expected);
    EXPECT_EQ(store->getInt("LastShownMGIndex", -1), expected);
    homeAndPlayAgain();
  }
}

TEST_F(MoreGamesStripTest, TheStoredIndexCarriesOverAndAnIndexOutsideTheListStartsAgain) {
  struct Case {
    std::optional<int> stored;
    bool built;
    std::vector<int> shown;  // slots of the completions in turn
  };
  const Case cases[] = {
      {std::nullopt, true, {0, 1}},
      {2, true, {0, 1}},   // three pictures, the last one shown in an earlier run
      {1, true, {2, 0}},
      {7, true, {0, 1}},   // left by a longer list of an earlier configuration
      {-5, true, {0, 1}},
      // Opened while the pictures are still coming: the strip counts them and moves on.
      {std::nullopt, false, {0, 1}},
      {1, false, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << (c.stored ? std::to_string(*c.stored) : "none")
                                    << (c.built ? ", built" : ", not built yet"));
    store = std::make_shared<eng::MemoryStore>();  // a player's store, a fresh run
    eng::Store::install(store);
    if (c.stored) store->setInt("LastShownMGIndex", *c.stored);
    start(3, {"market://details?id=com.example.a", "market://details?id=com.example.b", "market://details?id=com.example.c"}, c.built);
    for (int expected : c.shown) {
      completeLevel();
      EXPECT_EQ(shownSlot(), expected);
      EXPECT_EQ(store->getInt("LastShownMGIndex", -1), expected);
      homeAndPlayAgain();
    }
  }
}

TEST_F(MoreGamesStripTest, WithoutPicturesTheStripNeverShowsAndStoresNothing) {
  start(0, {"market://details?id=com.example.a"});
  completeLevel();
  EXPECT_FALSE(stripShown());
  EXPECT_EQ(store->getInt("LastShownMGIndex", -1), -1);
  EXPECT_FALSE(store->hasKey("LastShownMGIndex"));
}

TEST_F(MoreGamesStripTest, ASlotOpensItsOwnLinkAndASlotWithoutOneOpensNothing) {
  // Four pictures; the second link repeats the first, the third is empty, the fourth missing.
  start(4, {"market://details?id=com.example.a", "market://details?id=com.example.a", ""});
  const std::string store = "https://play.google.com/store/apps/details?id=";  // on a desktop
  const std::vector<std::vector<std::string>> expected = {{store + "com.example.a"}, {store + "com.example.a"}, {}, {}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    completeLevel();
    ASSERT_EQ(shownSlot(), i);
    opened.clear();
    tap(slot(i));
    EXPECT_EQ(opened, expected[static_cast<size_t>(i)]);
    homeAndPlayAgain();
  }
  EXPECT_TRUE(log.contains("----- more games slot 2: no link to open"));
  EXPECT_TRUE(log.contains("----- more games slot 3: no link to open"));
}

TEST_F(MoreGamesStripTest, BuildingTheStripPutsEachDownloadedPictureIntoItsSlot) {
  start(2, {"market://details?id=com.example.a", "market://details?id=com.example.b"});
  EXPECT_TRUE(strip().IsCreatedMGList);
  EXPECT_EQ(strip().MgListCount, 2);
  auto& pictures = eng::RenderScene::of(world()).materials();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto* image = object(slot(i)).getComponent<eng::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(pictures.texture(image->sprite.path), nullptr);
    EXPECT_EQ(pictures.texture(image->sprite.path)->rgba(), ads().MgImgList[static_cast<size_t>(i)]->rgba());
  }
  // A slot with no picture keeps the one the scene gave it.
  EXPECT_EQ(pictures.texture(object(slot(2)).getComponent<eng::Image>()->sprite.path), nullptr);
}
