// The common configuration file over HTTP: every value read into AdManager in the file's order,
// the first fault stopping the reading with the values before it kept, the page switches with
// six, fewer and seven entries, the pacing reset when the file comes late, and the files the
// game ships read with no server at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/promotion/ConfigFixture.h"

using game::AdManager;
using game::PageType;
using testing_support::CommonFile;
using testing_support::ConfigFixture;
using testing_support::HttpRoute;

namespace {

using Ints = std::vector<int>;
using Pages = std::array<int, AdManager::kPageSlots>;

// A CommonFile starts out complete and valid, so a test changes only the attributes it is about.
// What it sets must be in place before readCommon, which serves the text and reads it at once.
class CommonConfigTest : public ConfigFixture {
 protected:
  // Serves `file` (and an empty menu-advert file) and reads it through.
  AdManager& readCommon(const CommonFile& file) {
    serve("allcomman.xml", file.text());
    // Its attributes are empty but present, so this file reads without a fault, and a "reading
    // stopped" line in the log can come only from the common file.
    serve("Simulation.xml", "<games><common mimg=\"\" linkto=\"\" MgLink=\"\" exitLink=\"\"/></games>");
    AdManager& a = startReader();
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to return
    // the manager.
    EXPECT_TRUE(settleNetwork());
    return a;
  }
};

// The defaults every fault leaves in place past its point.
void expectDefaultsFromDelaysOn(const AdManager& a) {
  // These are the values from the delays to the end of the page switches. A fault ahead of the
  // delays must leave them all as they were, even though the rest of the file is good.
  EXPECT_FLOAT_EQ(a.LcAdDelay, 1);
  EXPECT_FLOAT_EQ(a.LfAdDelay, 1);
  EXPECT_FLOAT_EQ(a.PreLfAdDelay, 1);
  EXPECT_FLOAT_EQ(a.LsAdDelay, 1);
  EXPECT_EQ(a.AdDelay, 90);
  // The negative of AdDelay: at time 0 the gap already counts as 90 seconds, so the first
  // interstitial may come at once.
  EXPECT_FLOAT_EQ(a.LastAdShownTime, -90);
  EXPECT_EQ(a.AdInPages, (Pages{1, 0, 0, 4, 0, 6}));
}

}  // namespace

TEST_F(CommonConfigTest, EveryValueIsReadInTheFilesOrder) {
  CommonFile file;
  // The one attribute carries two identifiers split at the underscore, app-42 and 9876, as the log
  // line checked below shows.
  file.set("Notification", "onesignal", "app-42_9876");
  file.set("moregames", "mgImgLink1", "images/mg1.png").set("moregames", "mgLinkto1", "market://details?id=com.example.a");
  // Four wide and two high, so the width checked later can only come from this picture.
  serve("images/mg1.png", testing_support::pngBytes(4, 2));
  AdManager& a = readCommon(file);

  EXPECT_EQ(a.RatingPopInLevels, (Ints{3, 7, 12}));
  EXPECT_EQ(a.SharingPopInLevels, (Ints{5, 9}));
  EXPECT_EQ(a.RateCoins, 250);
  EXPECT_EQ(a.ShareCoins, 300);
  EXPECT_EQ(a.RotationAdsList, (Ints{0, 2, 0, 1}));
  EXPECT_EQ(a.RotationVideoAdsList, (Ints{3, 1}));
  // The list is 0, 2, 0, 1 and a 0 is not usable, so the start moves to index 1. The video list 3,
  // 1 has a usable first entry and starts at 0.
  EXPECT_EQ(a.AdIndexAtRAdsList, 1) << "the rotation starts at its first usable entry";
  EXPECT_EQ(a.AdIndexAtVideoRAdsList, 0);
  // XML does not allow a bare ampersand in an attribute, so this text also shows that the escaped
  // form in the file is decoded.
  EXPECT_EQ(a.RateDesc, "Rate us & win");
  EXPECT_EQ(a.ShareDesc, "Tell a friend");
  EXPECT_FLOAT_EQ(a.LcAdDelay, 2.5f);
  EXPECT_FLOAT_EQ(a.LfAdDelay, 3);
  EXPECT_FLOAT_EQ(a.PreLfAdDelay, 0.5f);
  EXPECT_FLOAT_EQ(a.LsAdDelay, 4.25f);
  EXPECT_EQ(a.AdDelay, 45);
  EXPECT_FLOAT_EQ(a.LastAdShownTime, -45) << "the first interstitial of the run is not held back";
  EXPECT_EQ(a.ShareUrl, "https://share.example.com/wingsuit?ref=1");
  EXPECT_EQ(a.AdInPages, (Pages{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(log.contains("----- OneSignalAppID=app-42 GoogleProjectID=9876 skipped: no NotificationController"));
  // Guards the indexing in the next lines, which would read past the end of an empty list.
  ASSERT_EQ(a.MgImgList.size(), 1u);
  ASSERT_TRUE(a.MgImgList[0]);
  EXPECT_EQ(a.MgImgList[0]->width(), 4);
  EXPECT_EQ(a.MgImgLinkList[0], server.url("/ads2018/images/mg1.png")) << "relative to the file";

  const std::vector<std::string> order = {"------------------------XML Reader Start", "implement code",
                                          "------------------------ loaded", "---------- ReadingXmlData ------------",
                                          "---- SetInitialAdIndex"};
  auto at = log.lines().begin();
  for (const std::string& line : order) {
    // Each search begins at the line found last, so a later step logged too early is not found.
    // After a miss the iterator stays at the end, and every step that follows fails too.
    at = std::find_if(at, log.lines().end(), [&](const std::string& l) { return l.find(line) != std::string::npos; });
    EXPECT_NE(at, log.lines().end()) << "missing, or out of order: " << line;
  }
  // The message after << is evaluated only when the check fails, that is when there is an error,
  // so front() is never called on an empty list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  EXPECT_EQ(hits("allcomman.xml"), 1);
}

TEST_F(CommonConfigTest, TheFirstFaultStopsTheReadingAndKeepsTheValuesBeforeIt) {
  // change spoils one thing in a good file, and check looks at the values on both sides of that
  // point.
  struct Case {
    const char* why;
    std::function<void(CommonFile&)> change;
    std::function<void(const AdManager&)> check;
  };
  // The checks rely on the reading order: pop-up levels, coins, rotations, descriptions, delays,
  // share link, pages, push identifiers, more-games lists. A case keeps the file's values up to
  // its fault and the defaults after it, so moving a step in the reader changes what these cases
  // expect.
  const Case cases[] = {
      {"coins written with an exponent", [](CommonFile& f) { f.set("Coins", "RateCoins", "1e3"); },
       [](const AdManager& a) {
         EXPECT_EQ(a.SharingPopInLevels, (Ints{5, 9}));
         // Neither 1, the digits before the e, nor 1000 is accepted. ShareCoins stays at 100 as
         // well, although its 300 is valid, because the reading has stopped by then.
         EXPECT_EQ(a.RateCoins, 100);
         EXPECT_EQ(a.ShareCoins, 100);
         EXPECT_EQ(a.RotationAdsList, (Ints{1, 2, 3}));
         expectDefaultsFromDelaysOn(a);
       }},
      {"coins past a million", [](CommonFile& f) { f.set("Coins", "ShareCoins", "1000001"); },
       [](const AdManager& a) {
         // The fault is one above the limit and sits in the same element as RateCoins, whose 250
         // is already stored and stays.
         EXPECT_EQ(a.RateCoins, 250);
         EXPECT_EQ(a.ShareCoins, 100);
       }},
      {"a list with a piece that is no number", [](CommonFile& f) { f.set("AdType", "RotationRewardType", "3_x_1"); },
       [](const AdManager& a) {
         EXPECT_EQ(a.RotationAdsList, (Ints{0, 2, 0, 1}));
         EXPECT_EQ(a.RotationVideoAdsList, (Ints{3})) << "the pieces read before the fault stay";
         EXPECT_EQ(a.RateDesc, "");
         expectDefaultsFromDelaysOn(a);
       }},
      {"a missing element", [](CommonFile& f) { f.drop("Desc"); },
       [](const AdManager& a) {
         EXPECT_EQ(a.RotationVideoAdsList, (Ints{3, 1}));
         EXPECT_EQ(a.AdIndexAtRAdsList, 1) << "the rotations were read in full before the fault";
         expectDefaultsFromDelaysOn(a);
       }},
      {"a missing attribute", [](CommonFile& f) { f.drop("Desc", "ShareDesc"); },
       [](const AdManager& a) {
         EXPECT_EQ(a.RateDesc, "Rate us & win");
         // A missing attribute is a fault, while one that is present but empty is read as an empty
         // text and the reading goes on.
         EXPECT_EQ(a.ShareDesc, "");
         expectDefaultsFromDelaysOn(a);
       }},
      {"a text that is not UTF-8", [](CommonFile& f) { f.set("Desc", "RateDesc", "caf\xC3("); },
       [](const AdManager& a) {
         // The byte C3 opens a two-byte UTF-8 sequence and a bracket cannot be its second byte.
         // The text is refused whole; the good letters before it are not kept.
         EXPECT_EQ(a.RateDesc, "");
         expectDefaultsFromDelaysOn(a);
       }},
      {"a delay written as nan", [](CommonFile& f) { f.set("Addelay", "lcaddelay", "nan"); },
       [](const AdManager& a) { expectDefaultsFromDelaysOn(a); }},
      {"a delay past ten minutes", [](CommonFile& f) { f.set("Addelay", "prelfdelay", "600.5"); },
       [](const AdManager& a) {
         // The limit is 600 seconds and 600.5 is just over it. The two delays read before keep the
         // file's values, and the refused one keeps its default of 1 instead of being cut to 600.
         EXPECT_FLOAT_EQ(a.LcAdDelay, 2.5f);
         EXPECT_FLOAT_EQ(a.LfAdDelay, 3);
         EXPECT_FLOAT_EQ(a.PreLfAdDelay, 1);
         EXPECT_EQ(a.AdDelay, 90);
       }},
      {"AdDelay past an hour", [](CommonFile& f) { f.set("Addelay", "Addelay", "3601"); },
       [](const AdManager& a) {
         EXPECT_FLOAT_EQ(a.LsAdDelay, 4.25f);
         EXPECT_EQ(a.AdDelay, 90);
         // LastAdShownTime follows AdDelay only when that is accepted, so with 3601 refused the
         // pair stays at 90 and -90.
         EXPECT_FLOAT_EQ(a.LastAdShownTime, -90);
         EXPECT_EQ(a.ShareUrl.find("share.example.com"), std::string::npos);
       }},
      {"a decimal comma", [](CommonFile& f) { f.set("Addelay", "upldelay", "4,25"); },
       [](const AdManager& a) {
         EXPECT_FLOAT_EQ(a.PreLfAdDelay, 0.5f);
         // The number must not be read up to the comma, which would give 4.
         EXPECT_FLOAT_EQ(a.LsAdDelay, 1);
       }},
      {"a share link that is not https", [](CommonFile& f) { f.set("shareLink", "urlFB", "http://share.example.com/"); },
       [](const AdManager& a) {
         EXPECT_EQ(a.AdDelay, 45);
         EXPECT_EQ(a.ShareUrl.find("share.example.com"), std::string::npos);
         EXPECT_EQ(a.AdInPages, (Pages{1, 0, 0, 4, 0, 6}));
       }},
      {"push identifiers without an underscore", [](CommonFile& f) {
         // The more-games entry added below is valid, so an empty list at the end can only mean
         // that the reading stopped before it.
         f.set("Notification", "onesignal", "app-42");
         f.set("moregames", "mgImgLink1", "images/mg1.png")
             .set("moregames", "mgLinkto1", "market://details?id=com.example.a");
       },
       [](const AdManager& a) {
         EXPECT_EQ(a.AdInPages, (Pages{1, 2, 3, 4, 5, 6}));
         EXPECT_TRUE(a.MgImgLinkList.empty()) << "the more-games lists come after the fault";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Values and log lines of the case before would otherwise carry over, and the count of one
    // stopped reading at the end would not hold.
    freshWorld();
    CommonFile file;
    c.change(file);
    const AdManager& a = readCommon(file);
    EXPECT_EQ(a.RatingPopInLevels, (Ints{3, 7, 12})) << "read before every fault";
    c.check(a);
    EXPECT_EQ(count("reading stopped"), 1);
  }
}

TEST_F(CommonConfigTest, AnEmptyTextReadsAsEmptyAndTheReadingGoesOn) {
  CommonFile file;
  // An empty list attribute gives an empty list and an empty description an empty text. Neither is
  // a fault, as AdDelay, which comes later in the file, shows by taking its 45.
  file.set("Desc", "RateDesc", "").set("PopUpLvls", "ShareInLvls", "");
  const AdManager& a = readCommon(file);
  EXPECT_EQ(a.RateDesc, "");
  EXPECT_TRUE(a.SharingPopInLevels.empty());
  EXPECT_EQ(a.AdDelay, 45);
  EXPECT_EQ(count("reading stopped"), 0);
}

TEST_F(CommonConfigTest, PagesOverwriteSlotsInOrderAndASeventhEntryStopsTheReading) {
  struct Case {
    const char* pages;
    Pages slots;
    bool readPastPages;  // the push identifiers and more-games lists after it
  };
  // Entries are written over the defaults 1, 0, 0, 4, 0, 6 from the left: "1_2" changes the first
  // two slots and leaves 0, 4, 0, 6 behind them. With seven entries the first six are stored
  // before the seventh stops the reading.
  const Case cases[] = {
      {"1_2_3_4_5_6", {1, 2, 3, 4, 5, 6}, true},
      {"0", {0, 0, 0, 4, 0, 6}, true},
      {"1_2", {1, 2, 0, 4, 0, 6}, true},
      {"", {1, 0, 0, 4, 0, 6}, true},
      {"1_2_3_4_5_6_7", {1, 2, 3, 4, 5, 6}, false},
      {"9_9_9_9_9_9_9_9", {9, 9, 9, 9, 9, 9}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages);
    freshWorld();
    CommonFile file;
    // Valid push identifiers and a valid more-games entry give two signs, a log line and a list
    // entry, of whether the reading went on past the pages.
    file.set("AdIn", "pages", c.pages).set("Notification", "onesignal", "app_project");
    file.set("moregames", "mgImgLink1", "images/mg1.png").set("moregames", "mgLinkto1", "market://details?id=com.example.a");
    serve("images/mg1.png", testing_support::pngBytes(2, 2));
    const AdManager& a = readCommon(file);
    EXPECT_EQ(a.AdInPages, c.slots);
    EXPECT_EQ(log.contains("OneSignalAppID=app GoogleProjectID=project"), c.readPastPages);
    EXPECT_EQ(a.MgImgLinkList.size(), c.readPastPages ? 1u : 0u);
  }
}

TEST_F(CommonConfigTest, AFileArrivingAfterTheFirstAttemptLeavesThatAttemptsPacing) {
  auto gate = std::make_shared<testing_support::HttpGate>();
  HttpRoute held;
  held.body = CommonFile().text();
  // The request stays open until the gate opens, so the first attempt below runs on the default
  // delays.
  held.beforeAnswer = gate;
  serve("allcomman.xml", held);
  AdManager& a = startReader();
  a.RunActions(PageType::LC, 1, 0);  // slot 3 is on by default; LcAdDelay 1 s
  seconds(1.5);
  ASSERT_EQ(count("------------ Show Ad"), 1);
  const float attempt = a.LastAdShownTime;
  // The attempt came about 1 second in, after the default LcAdDelay, and moved the time up from
  // -90.
  EXPECT_GT(attempt, 0.9f);

  gate->open();
  // Waits for the value itself, because the pacing must be looked at once the late file's AdDelay
  // is in.
  ASSERT_TRUE(settle([&] { return a.AdDelay == 45; }));
  EXPECT_FLOAT_EQ(a.LastAdShownTime, attempt) << "the late file must not erase the attempt just made";
  // Now LcAdDelay is 2.5, so this attempt comes a few seconds after the first, well inside the 45
  // of AdDelay, and is held back. Had the time been reset to -45, the gap would have passed 45 and
  // the advert would have been let through.
  a.RunActions(PageType::LC, 2, 0);
  seconds(3);
  EXPECT_EQ(count("------- Wait for addelay or Ads Not Activated"), 1);
}

TEST_F(CommonConfigTest, TheShippedFilesAreReadWithNoServer) {
  game::AdManager::ConfigBaseAddress.clear();  // the default: the files under content/
  eng::WorldOptions o = defaultOptions();
  o.contentDir = WS_CONTENT_DIR;
  makeWorld(o);
  AdManager& a = startReader();
  // rfind with position 0 matches only at the very start, so this is a test for the prefix.
  ASSERT_EQ(a.AllCommonUrl.rfind("file://", 0), 0u) << a.AllCommonUrl;
  EXPECT_TRUE(a.AllCommonUrl.ends_with("/ads2018/allcomman.xml"));
  ASSERT_TRUE(settleNetwork());

  EXPECT_EQ(count("reading stopped"), 0);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  // This list and the AdDelay of 90 equal the built-in defaults and prove little alone. The
  // description and the more-games lists, empty by default, show that the file was really read.
  EXPECT_EQ(a.RotationAdsList, (Ints{1, 2, 3}));
  EXPECT_EQ(a.AdDelay, 90);
  EXPECT_FALSE(a.RateDesc.empty());
  EXPECT_EQ(a.ShareUrl.rfind("https://", 0), 0u);
  ASSERT_EQ(a.MgImgList.size(), 6u);
  for (const game::AdImage& image : a.MgImgList) EXPECT_TRUE(image);
  EXPECT_EQ(a.MgLinkToList.size(), 6u);
  EXPECT_TRUE(a.menuAdImg) << "the house advert of the game's category";
  EXPECT_TRUE(a.MenuAdImgLink.ends_with("/ads2018/images/house_simulation.png"));
  EXPECT_TRUE(log.contains("----- CreateMGList 6 skipped"));
  // The test server is running but must not be asked, since the addresses point at local files.
  EXPECT_TRUE(server.requests().empty());
}
