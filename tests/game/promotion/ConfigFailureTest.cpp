// What goes wrong on the way: error statuses, a server that never answers, bodies over their
// caps, redirects the game may not follow, pages that are not configuration, pictures that are
// not pictures, and no network at all. Each leaves the defaults in place, and the menu opens on
// the start-up timer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/device/Device.h"
#include "engine/net/WebSettings.h"
#include "game/promotion/ConfigFixture.h"
#include "game/promotion/MenuSceneRequest.h"

using game::AdManager;
using testing_support::CommonFile;
using testing_support::ConfigFixture;
using testing_support::HttpGate;
using testing_support::HttpRoute;

namespace {

using Ints = std::vector<int>;
using Pages = std::array<int, AdManager::kPageSlots>;

// Names a picture and leaves the links empty, so what becomes of this advert depends on the
// picture alone.
const char* const kMenuAd = "<games><common mimg=\"images/house.png\" linkto=\"\" MgLink=\"\" exitLink=\"\"/></games>";

class ConfigFailureTest : public ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    // This state is static and outlives the world, so a menu request from an earlier test would
    // still count. SetUp runs once per test, which is why the loops over cases reset it again.
    game::MenuSceneRequest::reset();
  }
  void expectDefaults(const AdManager& a) {
    EXPECT_EQ(a.RateCoins, 100);
    EXPECT_TRUE(a.RatingPopInLevels.empty());
    EXPECT_EQ(a.RotationAdsList, (Ints{1, 2, 3}));
    EXPECT_EQ(a.AdDelay, 90);
    EXPECT_FLOAT_EQ(a.LastAdShownTime, -90);
    EXPECT_EQ(a.AdInPages, (Pages{1, 0, 0, 4, 0, 6}));
    EXPECT_TRUE(a.MgImgList.empty());
  }
  void expectMenuOnItsTimer(const AdManager& a) {
    EXPECT_FALSE(a.IsMenuLoaded);
    // Just past the 8 seconds of the start-up timer.
    seconds(8.1);
    EXPECT_EQ(count("-------- CallToOpenMenuScene IsFromXml=False"), 1);
    // This text is also the beginning of the line counted above. One match for each means that the
    // timer's call was the only one and none came from the file.
    EXPECT_EQ(count("-------- CallToOpenMenuScene"), 1);
  }
  static HttpRoute body(std::string text, std::string type = "text/xml") {
    HttpRoute r;
    r.body = std::move(text);
    r.contentType = std::move(type);
    return r;
  }
};

}  // namespace

TEST_F(ConfigFailureTest, AFileThatDoesNotArriveWholeChangesNothing) {
  const std::string file = CommonFile().text();
  HttpRoute serverError = body(file);
  // The body is a good file, so only the status can keep its values out.
  serverError.status = 500;
  // The spaces alone fill the cap and the two tags add 21 bytes. The XML is well formed, so its
  // size is the only thing wrong with it.
  HttpRoute oversized = body("<GameData>" + std::string(eng::kTextBodyCap, ' ') + "</GameData>");
  oversized.declareLength = false;  // counted as it arrives
  const struct {
    const char* why;
    HttpRoute route;
  } cases[] = {
      {"a server error, even with a good body", serverError},
      {"no such file", HttpRoute()},  // not served: a 404
      {"a body over the text cap", oversized},
      {"a redirect to a file", HttpRoute::redirectTo("file:///etc/passwd")},
      {"a redirect to plain http elsewhere", HttpRoute::redirectTo("http://config.example.com/allcomman.xml")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    freshWorld();
    game::MenuSceneRequest::reset();
    // The route of the missing file has neither body nor location, and for it nothing is served.
    if (!c.route.body.empty() || !c.route.location.empty()) {
      serve("allcomman.xml", c.route);
      serve("Simulation.xml", c.route);
    }
    const AdManager& a = startReader();
    ASSERT_TRUE(settleNetwork());
    // One error for each of the two files, the common one and the menu-advert one; the reading
    // itself is never started.
    EXPECT_EQ(count("---------- error DoSomething"), 2);
    EXPECT_EQ(count("---------- ReadingXmlData"), 0);
    EXPECT_EQ(count("----- initOneSignalLocally skipped"), 0) << "no menu-advert file: no push start from here";
    expectDefaults(a);
    expectMenuOnItsTimer(a);
  }
}

TEST_F(ConfigFailureTest, APageThatIsNotConfigurationChangesNothing) {
  const struct {
    const char* why;
    std::string text;
  } cases[] = {
      {"an HTML error page", "<html><head><title>Oops</title></head><body>Try later</body></html>"},
      {"malformed XML", "<GameData><Coins RateCoins=\"5\"></GameData>"},
      {"an empty body", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    freshWorld();
    game::MenuSceneRequest::reset();
    serve("allcomman.xml", c.text);
    // Both files get the same bad text, so each of the log counts below is two.
    serve("Simulation.xml", c.text);
    const AdManager& a = startReader();
    ASSERT_TRUE(settleNetwork());
    // These answers arrive whole and count as loaded. The fault appears only when the text is
    // read, so there is a stopped reading and not a download error.
    EXPECT_EQ(count("------------------------ loaded"), 2);
    EXPECT_EQ(count("reading stopped"), 2);
    expectDefaults(a);
    EXPECT_EQ(a.MenuAdImgLink, "");
    expectMenuOnItsTimer(a);
  }
}

TEST_F(ConfigFailureTest, AServerThatNeverAnswersTimesOutAfterTheMenuOpened) {
  // Nothing opens this gate, so both requests stay without an answer until they time out.
  auto never = std::make_shared<HttpGate>();
  HttpRoute silent = body(CommonFile().text());
  silent.beforeAnswer = never;
  serve("allcomman.xml", silent);
  serve("Simulation.xml", silent);
  const AdManager& a = startReader();
  expectMenuOnItsTimer(a);
  EXPECT_EQ(count("---------- error DoSomething"), 0);
  // expectMenuOnItsTimer has already used 8.1 seconds, so this ends 0.6 seconds past the total
  // timeout, counted from the start.
  seconds(eng::WebSettings::kTotalTimeout - 8 + 0.5);
  EXPECT_EQ(count("---------- error DoSomething"), 2);
  expectDefaults(a);
}

TEST_F(ConfigFailureTest, AHouseAdvertThatIsNoPictureIsLeftOutAndTheMenuOpensOnItsTimer) {
  // The text begins with the eight bytes of the PNG signature and is over the cap by just those
  // eight, so it is refused for its size and not for its first bytes.
  HttpRoute oversized = body("\x89PNG\r\n\x1a\n" + std::string(eng::kImageBodyCap, 'x'), "image/png");
  HttpRoute notFound = body("gone", "image/png");
  notFound.status = 404;
  const struct {
    const char* why;
    HttpRoute route;
    // The start of the expected log line. Where it stops at the equals sign the reason is left
    // open, and the case only asks that the failure is logged.
    const char* logged;
  } cases[] = {
      {"not found", notFound, "menuAd not loaded="},
      {"a page served as a picture", body("<html>ad</html>", "image/png"), "menuAd not loaded=not a PNG or JPEG picture"},
      {"a picture cut short", body(testing_support::pngBytes(16, 16).substr(0, 40), "image/png"), "menuAd not loaded="},
      {"a picture wider than 2048", body(testing_support::pngBytes(2049, 1), "image/png"), "menuAd not loaded=picture of 2049x1"},
      {"a body over the picture cap", oversized, "menuAd not loaded="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    freshWorld();
    game::MenuSceneRequest::reset();
    serve("Simulation.xml", kMenuAd);
    serve("images/house.png", c.route);
    // The server goes on counting from case to case, so the check compares with the count before
    // this one. One more hit also means that a failed picture is not asked for again.
    const int before = hits("images/house.png");
    const AdManager& a = startReader();
    ASSERT_TRUE(settleNetwork());
    EXPECT_EQ(hits("images/house.png"), before + 1);
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_FALSE(a.menuAdImg);
    // The file itself was read, but without its picture it must not open the menu, which is left
    // to the timer.
    EXPECT_FALSE(log.contains("---------- OpenMenuScene from XML Reader"));
    expectMenuOnItsTimer(a);
  }
}

TEST_F(ConfigFailureTest, WithNoNetworkNotEvenTheShippedFilesAreRead) {
  eng::Device::forceReachability(eng::NetworkReachability::None);
  // With no address set the files are the local ones under content/, which could be read without a
  // network. The test shows that the check for a connection comes first and stops these too.
  game::AdManager::ConfigBaseAddress.clear();
  eng::WorldOptions o = defaultOptions();
  o.contentDir = WS_CONTENT_DIR;
  makeWorld(o);
  const AdManager& a = startReader();
  EXPECT_TRUE(settleNetwork());
  // One line for each file, and no reader is started for either.
  EXPECT_EQ(count("No Internet Connection to get XML data"), 2);
  EXPECT_EQ(count("XML Reader Start"), 0);
  EXPECT_EQ(count("----- initOneSignalLocally skipped"), 0);
  expectDefaults(a);
  EXPECT_FALSE(a.menuAdImg);
  expectMenuOnItsTimer(a);
}
