// Device services: the link scheme filter (with an opener that starts no browser), forced
// reachability, the application identifier, quit, and settings remembered with no window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "harness/WorldFixture.h"

using namespace eng;

namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Device::reset();
    Device::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override { Device::reset(); }
  std::vector<std::string> opened;
  testing_support::LogCapture log;
};

TEST_F(DeviceTest, OnlyHttpHttpsAndMarketLinksAreOpened) {
  struct Row {
    std::string url;
    bool opens;
  };
  const std::vector<Row> rows = {
      {"http://example.com/page", true},
      {"https://example.com/?a=1&b=2", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://details?id=com.example.wingsuit", true},
      {"Market://details?id=x", true},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan#Intent;end", false},
      {"ftp://example.com", false},
      {"www.example.com", false},   // no scheme
      {"example.com/a:b", false},   // a colon, but no scheme before it
      {"", false},
      {":", false},
      {"://example.com", false},
      {"https:", false},            // nothing after the scheme
      {"1http://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("'" + r.url + "'");
    opened.clear();
    log.clear();
    EXPECT_EQ(Device::linkAllowed(r.url), r.opens);
    EXPECT_EQ(Device::openURL(r.url), r.opens);
    EXPECT_EQ(opened, r.opens ? std::vector<std::string>{r.url} : std::vector<std::string>{});
    EXPECT_EQ(log.errors().size(), r.opens ? 0u : 1u);
  }
}

TEST_F(DeviceTest, RefusalsNameTheSchemeButNotTheLink) {
  Device::openURL("javascript:steal('token-123')");
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("javascript"), std::string::npos);
  EXPECT_EQ(log.errors()[0].find("token-123"), std::string::npos);
}

TEST_F(DeviceTest, ForcedReachabilityIsReported) {
  for (auto r : {NetworkReachability::None, NetworkReachability::MobileData,
                 NetworkReachability::LocalNetwork}) {
    Device::forceReachability(r);
    EXPECT_EQ(Device::internetReachability(), r) << reachabilityName(r);
  }
}

TEST_F(DeviceTest, ReachabilityCanBeForcedFromTheEnvironment) {
  setenv("WS_REACHABILITY", "mobile", 1);
  Device::reset();
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::MobileData);
  Device::forceReachability(NetworkReachability::None);  // code wins over the environment
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::None);
  setenv("WS_REACHABILITY", "sometimes", 1);
  Device::reset();
  Device::setReachabilityHost("");  // interfaces only: no name lookup in a test
  Device::internetReachability();
  EXPECT_EQ(log.errors().size(), 1u);
  unsetenv("WS_REACHABILITY");
}

TEST_F(DeviceTest, ApplicationIdQuitAndScreenSettings) {
  EXPECT_EQ(Device::applicationId(), "com.example.wingsuit");
  Device::setApplicationId("org.example.flyer");
  EXPECT_EQ(Device::applicationId(), "org.example.flyer");

  World w(WorldOptions{testing_support::testContentDir()});
  Device::quit(w);
  EXPECT_TRUE(w.quitRequested());

  // No window in a headless test: the choices are remembered for the renderer's window.
  Device::setFullScreen(true);
  EXPECT_TRUE(Device::fullScreen());
  Device::setSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(Device::sleepTimeout(), SleepTimeout::NeverSleep);
  Device::reset();
  EXPECT_FALSE(Device::fullScreen());
  EXPECT_EQ(Device::applicationId(), Device::kDefaultApplicationId);
}

TEST_F(DeviceTest, WithoutAnOpenerAndWithoutAWindowNoLinkIsOpened) {
  if (Device::hasWindow()) GTEST_SKIP() << "another test left a window open";
  Device::setUrlOpener({});
  EXPECT_FALSE(Device::openURL("https://example.com"));
  EXPECT_TRUE(log.contains("no window"));
}

}  // namespace
