// The menu-advert file over HTTP: this build's own element or the common one, a file that does
// not parse, a refused link; and the house advert's picture opening the menu when it arrives
// before the 8 s fallback, or only being stored when it comes after.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "game/promotion/ConfigFixture.h"
#include "game/promotion/MenuSceneRequest.h"

using game::AdManager;
using testing_support::ConfigFixture;
using testing_support::HttpGate;
using testing_support::HttpRoute;

namespace {

const char* const kHouseAdvert = "images/house.png";

std::string gamesFile(const std::string& elements) { return "<?xml version=\"1.0\"?>\n<games>\n" + elements + "</games>\n"; }

// `extra` is raw attribute text put after the links; the tests use it to give the shared element
// push identifiers.
std::string common(const std::string& extra = "") {
  return "  <common mimg=\"images/house.png\" linkto=\"market://details?id=com.example.other\""
         " MgLink=\"https://games.example.com/more\" exitLink=\"https://games.example.com/exit\" " +
         extra + "/>\n";
}

// The element's name is the application id, which is how the build finds its own entry. Its exit
// link is empty but present: an empty link is accepted, while a missing attribute stops the
// reading.
std::string own(const std::string& onesignal) {
  return "  <com.example.wingsuit " + onesignal +
         " mimg=\"images/own.png\" linkto=\"https://own.example.com/promo\""
         " MgLink=\"https://own.example.com/more\" exitLink=\"\" />\n";
}

class MenuAdConfigTest : public ConfigFixture {
 protected:
  // The routes have to stand before the reader starts, since it goes on to fetch them. The two
  // pictures differ in size, 32 by 18 and 16 by 9, so the width of the loaded one tells which
  // element was used.
  AdManager& readMenuAd(const std::string& body) {
    serve("Simulation.xml", body);
    serve(kHouseAdvert, testing_support::pngBytes(32, 18));
    serve("images/own.png", testing_support::pngBytes(16, 9));
    AdManager& a = startReader();
    EXPECT_TRUE(settleNetwork());
    return a;
  }
  // Counts the line logged in place of the push start, so 1 means the reading got that far exactly
  // once.
  int pushStarts() { return count("----- initOneSignalLocally skipped"); }
};

}  // namespace

// Both elements carry push identifiers, so a mix-up would show. The value own-app_555 is split at
// the underscore into application own-app and project 555, and the relative picture link becomes
// an address under the server's ads2018 folder.
TEST_F(MenuAdConfigTest, TheBuildsOwnElementWinsAndCarriesThePushIdentifiers) {
  ASSERT_EQ(eng::Device::applicationId(), "com.example.wingsuit");
  const AdManager& a = readMenuAd(gamesFile(common("onesignal=\"shared_1\"") + own("onesignal=\"own-app_555\"")));
  EXPECT_TRUE(log.contains("---------- found"));
  EXPECT_FALSE(log.contains("not found"));
  EXPECT_TRUE(log.contains("OneSignalAppID=own-app GoogleProjectID=555"));
  EXPECT_EQ(a.MenuAdImgLink, server.url("/ads2018/images/own.png"));
  EXPECT_EQ(a.MenuAdLinkTo, "https://own.example.com/promo");
  EXPECT_EQ(a.MgLink, "https://own.example.com/more");
  EXPECT_EQ(a.ExitLink, "");
  EXPECT_EQ(count("platform: LoadDummyExitView"), 1);  // both pages preloaded once read
  EXPECT_EQ(count("platform: LoadDummyMoreGamesView"), 1);
  EXPECT_EQ(pushStarts(), 1);
  ASSERT_TRUE(a.menuAdImg);
  EXPECT_EQ(a.menuAdImg->width(), 16);
  EXPECT_EQ(hits("images/own.png"), 1);
  EXPECT_EQ(hits(kHouseAdvert), 0);
}

// The shared element does have an identifier here, yet no identifier line may appear. The push
// start is still reached once, so the reading goes on without it.
TEST_F(MenuAdConfigTest, ABuildWithNoElementOfItsOwnTakesCommonAndNeverItsPushIdentifiers) {
  const AdManager& a = readMenuAd(gamesFile(common("onesignal=\"shared_1\"")));
  EXPECT_TRUE(log.contains("not found"));
  EXPECT_FALSE(log.contains("OneSignalAppID="));
  EXPECT_EQ(a.MenuAdImgLink, server.url("/ads2018/images/house.png"));
  EXPECT_EQ(a.MenuAdLinkTo, "market://details?id=com.example.other");
  EXPECT_EQ(a.ExitLink, "https://games.example.com/exit");
  EXPECT_EQ(pushStarts(), 1);
  EXPECT_TRUE(a.menuAdImg);
}

// The body breaks off inside an attribute. The links keep their empty defaults and no page is
// preloaded, but the push start must not depend on a readable file.
TEST_F(MenuAdConfigTest, AFileThatDoesNotParseStillStartsThePushServiceAndChangesNothing) {
  const AdManager& a = readMenuAd("<games><common mimg=\"images/house.png\" linkto=");
  ASSERT_FALSE(log.errors().empty());
  bool parseError = false;
  // Searching backwards from position 0 can match only at the start, so this asks for the heading
  // as a prefix and accepts whatever parser text follows it.
  for (const std::string& e : log.errors()) parseError |= e.rfind("----------------Error loading :\n", 0) == 0;
  EXPECT_TRUE(parseError);
  EXPECT_TRUE(log.contains("------------------------ loaded"));
  EXPECT_EQ(pushStarts(), 1);
  // The shortened text covers both preloaded pages, the exit view and the more-games view.
  EXPECT_EQ(count("platform: LoadDummy"), 0);
  EXPECT_EQ(a.MenuAdImgLink, "");
  EXPECT_FALSE(a.menuAdImg);
  EXPECT_EQ(hits(kHouseAdvert), 0);
}

// Each body has a single fault. In the third the exit link is absent, while the others have it
// empty, so it is the absence that stops the reading. No push start may follow, unlike after a
// file that does not parse.
TEST_F(MenuAdConfigTest, ARefusedOrMissingLinkStopsTheReadingBeforeAnyDownload) {
  const struct {
    const char* why;
    std::string body;
  } cases[] = {
      {"a click link that is no web page",
       gamesFile("  <common mimg=\"images/house.png\" linkto=\"javascript:alert(1)\" MgLink=\"\" exitLink=\"\"/>\n")},
      {"a picture link to a file", gamesFile("  <common mimg=\"file:///etc/passwd\" linkto=\"\" MgLink=\"\" exitLink=\"\"/>\n")},
      {"no exit link", gamesFile("  <common mimg=\"images/house.png\" linkto=\"\" MgLink=\"\"/>\n")},
      {"no common element", gamesFile("  <com.example.other mimg=\"images/house.png\" linkto=\"\" MgLink=\"\" exitLink=\"\"/>\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The checks below expect exact counts for one reading, so no case may run in the world of the
    // case before.
    freshWorld();
    const AdManager& a = readMenuAd(c.body);
    EXPECT_EQ(count("reading stopped"), 1);
    EXPECT_FALSE(a.menuAdImg);
    EXPECT_EQ(pushStarts(), 0) << "the reading did not get as far as the push service";
  }
  EXPECT_EQ(hits(kHouseAdvert), 0);
}

// An empty picture link is valid, so the reading runs to its end and reaches the push start, but
// there is no picture whose arrival could open the menu.
TEST_F(MenuAdConfigTest, AnEmptyPictureLinkDownloadsNothingAndTheMenuOpensOnItsTimer) {
  // Clears any menu request already made, which would keep the timer from opening the menu.
  game::MenuSceneRequest::reset();
  const AdManager& a = readMenuAd(gamesFile("  <common mimg=\"\" linkto=\"\" MgLink=\"\" exitLink=\"\"/>\n"));
  EXPECT_EQ(pushStarts(), 1);
  EXPECT_EQ(server.requests().size(), 2u) << "the two files only";
  // The two waits lie either side of the 8 s timer: nothing at 7.9 s, the menu by 8.1 s.
  seconds(7.9);
  EXPECT_FALSE(a.IsMenuLoaded);
  seconds(0.2);
  EXPECT_EQ(count("-------- CallToOpenMenuScene IsFromXml=False"), 1);
}

// ---------------------------------------------------------------- house advert and the menu

class HouseAdvertTest : public MenuAdConfigTest {
 protected:
  void SetUp() override {
    MenuAdConfigTest::SetUp();
    game::MenuSceneRequest::reset();  // the start-up's menu request is the one watched here
    serve("Simulation.xml", gamesFile(common()));
    HttpRoute held;
    held.body = testing_support::pngBytes(32, 18);
    held.contentType = "image/png";
    // The server holds the picture back until the test opens the gate, so the test decides on
    // which side of the 8 s it arrives.
    held.beforeAnswer = gate;
    serve(kHouseAdvert, held);
  }
  // Leaves out the IsFromXml part, so openings by the picture and by the timer are counted
  // together.
  int menuOpenings() { return count("-------- CallToOpenMenuScene"); }
  // Shared with the route, so opening it from the test releases the waiting answer.
  std::shared_ptr<HttpGate> gate = std::make_shared<HttpGate>();
};

// Waiting for the request first proves that the picture is under way and only its answer is
// missing. The 3 s without an opening then show that the request alone does not open the menu.
TEST_F(HouseAdvertTest, ArrivingBeforeEightSecondsOpensTheMenuAtOnce) {
  AdManager& a = startReader();
  ASSERT_TRUE(settle([&] { return server.hits("/ads2018/images/house.png") == 1; }));
  seconds(3);
  EXPECT_EQ(menuOpenings(), 0);
  gate->open();
  ASSERT_TRUE(settle([&] { return a.menuAdImg != nullptr; }));
  frames(1, 0);
  EXPECT_TRUE(log.contains("---------- OpenMenuScene from XML Reader is Menuloaded=False"));
  EXPECT_EQ(count("-------- CallToOpenMenuScene IsFromXml=True"), 1);
  EXPECT_TRUE(a.IsMenuLoaded);
  EXPECT_EQ(world().activeSceneIndex(), AdManager::kMenuSceneIndex);
  // With the 3 s from before this makes 9 s, past the moment the fallback would fire.
  seconds(6);
  EXPECT_EQ(menuOpenings(), 1) << "the 8 s fallback finds the menu requested";
}

// The fallback has opened the menu by 8.1 s, so the late picture finds it loaded. It must still be
// kept, at its full 32 by 18, while the number of openings stays at 1.
TEST_F(HouseAdvertTest, ArrivingAfterEightSecondsIsStoredWithoutOpeningTheMenuAgain) {
  AdManager& a = startReader();
  seconds(8.1);
  ASSERT_EQ(count("-------- CallToOpenMenuScene IsFromXml=False"), 1);
  frames(1, 0);
  gate->open();
  ASSERT_TRUE(settle([&] { return a.menuAdImg != nullptr; }));
  frames(2, 0);
  EXPECT_TRUE(log.contains("---------- OpenMenuScene from XML Reader is Menuloaded=True"));
  EXPECT_EQ(menuOpenings(), 1);
  EXPECT_EQ(a.menuAdImg->width(), 32);
  EXPECT_EQ(a.menuAdImg->height(), 18);
}
