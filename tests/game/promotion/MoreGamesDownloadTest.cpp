// The more-games pictures: fetched one at a time as far as there are click links, a repeated
// link fetched once and shared, a failed or undecodable picture leaving its slot empty while
// the chain goes on, and the strip built once the last slot is done, however that slot ended,
// with the pictures that came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Image.h"
#include "game/promotion/ConfigFixture.h"
#include "game/promotion/LCMoreGames.h"
#include "game/promotion/PromotionCanvasPiece.h"

using game::AdManager;
using testing_support::CommonFile;
using testing_support::ConfigFixture;
using testing_support::HttpRoute;

namespace {

class MoreGamesDownloadTest : public ConfigFixture {
 protected:
  // The pictures differ in size, 8 by 8, 8 by 4 and 4 by 4, so a test can tell from the height
  // which one landed in a slot.
  void SetUp() override {
    ConfigFixture::SetUp();
    serve("images/a.png", testing_support::pngBytes(8, 8, 10));
    serve("images/b.png", testing_support::pngBytes(8, 4, 20));
    serve("images/c.png", testing_support::pngBytes(4, 4, 30));
    HttpRoute page;
    page.body = "<html><body>Not here</body></html>";
    page.contentType = "image/png";  // what the server claims does not matter
    serve("images/page.png", page);
  }
  // Pictures by number (an empty name leaves the number out) and click links 1..links.
  AdManager& readMoreGames(const std::vector<std::string>& pictures, int links) {
    // Numbers in the file start at 1 while the vector starts at 0, so {"a.png", "", "c.png"}
    // writes mgImgLink1 and mgImgLink3 and no mgImgLink2.
    CommonFile file;
    for (size_t i = 0; i < pictures.size(); ++i)
      if (!pictures[i].empty()) file.set("moregames", "mgImgLink" + std::to_string(i + 1), "images/" + pictures[i]);
    for (int i = 1; i <= links; ++i)
      file.set("moregames", "mgLinkto" + std::to_string(i), "market://details?id=com.example.game" + std::to_string(i));
    serve("allcomman.xml", file.text());
    AdManager& a = startReader();
    EXPECT_TRUE(settleNetwork());
    return a;
  }
  // Without a strip in the scene the build request is only logged as skipped, and that line is
  // what gets counted. Once a real strip is there the count stays 0 although the strip is built.
  int stripsBuilt() { return count("----- CreateMGList "); }
  // The number stands between fixed words, so built(1) cannot match a line about 10 slots.
  bool built(size_t n) { return log.contains("----- CreateMGList " + std::to_string(n) + " skipped"); }
};

}  // namespace

// Four slots need two requests. Slots 2 and 3 are compared with slot 0 as pointers, so they must
// share the same picture and not hold an equal copy. The list ends in a repeat, so its last slot
// is filled without a download and still has to trigger the build.
TEST_F(MoreGamesDownloadTest, ARepeatedLinkIsFetchedOnceAndAListEndingInOneStillBuildsTheStrip) {
  const AdManager& a = readMoreGames({"a.png", "b.png", "a.png", "a.png"}, 4);
  EXPECT_EQ(hits("images/a.png"), 1);
  EXPECT_EQ(hits("images/b.png"), 1);
  ASSERT_EQ(a.MgImgList.size(), 4u);
  ASSERT_TRUE(a.MgImgList[0]);
  EXPECT_EQ(a.MgImgList[2], a.MgImgList[0]);
  EXPECT_EQ(a.MgImgList[3], a.MgImgList[0]);
  EXPECT_EQ(a.MgImgList[1]->height(), 4);
  EXPECT_EQ(stripsBuilt(), 1);
  EXPECT_TRUE(built(4));
}

// Slot 1 gets no file and slot 2 gets a page labelled as a picture. Both stay empty, slot 3 is
// still fetched, and the strip is asked for with all 4 slots, not with the 2 that have pictures.
TEST_F(MoreGamesDownloadTest, AFailedOrUndecodablePictureLeavesItsSlotEmptyAndTheChainGoesOn) {
  const AdManager& a = readMoreGames({"a.png", "missing.png", "page.png", "c.png"}, 4);
  ASSERT_EQ(a.MgImgList.size(), 4u);
  EXPECT_TRUE(a.MgImgList[0]);
  EXPECT_FALSE(a.MgImgList[1]) << "a 404 is no picture";
  EXPECT_FALSE(a.MgImgList[2]) << "a page served as a picture is no picture";
  EXPECT_TRUE(a.MgImgList[3]);
  EXPECT_EQ(hits("images/c.png"), 1);
  EXPECT_TRUE(log.contains("---------- mgImg 1 not loaded="));
  EXPECT_TRUE(log.contains("---------- mgImg 2 not loaded=not a PNG or JPEG picture"));
  EXPECT_TRUE(built(4));
}

// Sharing needs a picture that arrived. The second slot finds none for its link, so it asks again,
// which makes two requests for the same missing file.
TEST_F(MoreGamesDownloadTest, AFailedPictureIsNotSharedWithTheSlotsThatRepeatItsLink) {
  const AdManager& a = readMoreGames({"missing.png", "missing.png", "a.png"}, 3);
  EXPECT_EQ(server.hits("/ads2018/images/missing.png"), 2) << "nothing was there to share";
  EXPECT_FALSE(a.MgImgList[0]);
  EXPECT_FALSE(a.MgImgList[1]);
  EXPECT_TRUE(a.MgImgList[2]);
  EXPECT_TRUE(built(3));
}

// With three pictures and two links the chain stops after the second slot. The third is never
// done, so the build that waits for the last slot does not come.
TEST_F(MoreGamesDownloadTest, FewerClickLinksThanPicturesFetchOnlyAsManyAndBuildNoStrip) {
  const AdManager& a = readMoreGames({"a.png", "b.png", "c.png"}, 2);
  EXPECT_EQ(a.MgLinkToList.size(), 2u);
  EXPECT_EQ(hits("images/a.png"), 1);
  EXPECT_EQ(hits("images/b.png"), 1);
  EXPECT_EQ(hits("images/c.png"), 0);
  EXPECT_FALSE(a.MgImgList[2]);
  EXPECT_EQ(stripsBuilt(), 0);
}

// The picture list closes the gap: c.png, numbered 3 in the file, becomes entry 1. Links are read
// from 1 up to the number of pictures found, so it is paired with game2, and the third link is
// left unread.
TEST_F(MoreGamesDownloadTest, GapsInThePictureNumbersAreSkippedAndTheClickLinksCountFromOne) {
  const AdManager& a = readMoreGames({"a.png", "", "c.png"}, 3);
  ASSERT_EQ(a.MgImgLinkList.size(), 2u);
  EXPECT_EQ(a.MgImgLinkList[1], server.url("/ads2018/images/c.png"));
  EXPECT_EQ(a.MgLinkToList,
            (std::vector<std::string>{"market://details?id=com.example.game1", "market://details?id=com.example.game2"}));
  EXPECT_TRUE(a.MgImgList[1]);
  EXPECT_TRUE(built(2));
}

TEST_F(MoreGamesDownloadTest, NoPicturesStartNoChain) {
  const AdManager& a = readMoreGames({}, 2);
  EXPECT_TRUE(a.MgImgList.empty());
  EXPECT_TRUE(a.MgLinkToList.empty()) << "click links are read only as far as there are pictures";
  EXPECT_EQ(stripsBuilt(), 0);
}

// The first picture link is good and stays in the list, but the refused second one ends the
// reading before the slots are made, so not even the good picture is requested.
TEST_F(MoreGamesDownloadTest, ARefusedLinkStopsTheListsAndStartsNoChain) {
  CommonFile file;
  file.set("moregames", "mgImgLink1", "images/a.png").set("moregames", "mgImgLink2", "javascript:x()");
  file.set("moregames", "mgLinkto1", "market://details?id=com.example.a")
      .set("moregames", "mgLinkto2", "market://details?id=com.example.b");
  serve("allcomman.xml", file.text());
  const AdManager& a = startReader();
  ASSERT_TRUE(settleNetwork());
  EXPECT_EQ(a.MgImgLinkList.size(), 1u) << "the links before the fault are kept";
  EXPECT_TRUE(a.MgImgList.empty());
  EXPECT_EQ(hits("images/a.png"), 0);
  EXPECT_EQ(count("reading stopped"), 1);
}

TEST_F(MoreGamesDownloadTest, WithTheStripInTheSceneTheLastPictureBuildsItOnceWithEveryPicture) {
  // The strip has to exist before the reading starts, so that the last picture finds an instance
  // to build.
  spawn(testing_support::promotionCanvasPiece("More games"));
  frames(1, 0);
  const AdManager& a = readMoreGames({"a.png", "b.png", "missing.png"}, 3);
  const game::LCMoreGames& strip = *game::LCMoreGames::instance;
  EXPECT_TRUE(strip.IsCreatedMGList);
  // Counts the slots, the one without a picture included.
  EXPECT_EQ(strip.MgListCount, 3);
  EXPECT_EQ(stripsBuilt(), 0) << "nothing was skipped";
  // A slot's picture is looked up by its sprite path, so comparing heights, 8 and 4, shows that
  // each slot got its own.
  auto& pictures = eng::RenderScene::of(world()).materials();
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto* image = strip.MGList[i]->getComponent<eng::Image>();
    ASSERT_NE(pictures.texture(image->sprite.path), nullptr);
    EXPECT_EQ(pictures.texture(image->sprite.path)->height(), a.MgImgList[i]->height());
  }
  EXPECT_EQ(pictures.texture(strip.MGList[2]->getComponent<eng::Image>()->sprite.path), nullptr)
      << "a missing picture leaves the slot as the scene drew it";
}
