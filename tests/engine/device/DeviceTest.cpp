// Device services: the link policy (with an opener that starts no browser), forced
// reachability, the application identifier, quit, and settings remembered with no window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/LinkPolicy.h"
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

TEST_F(DeviceTest, TheLinkPolicyOpensWebAndStoreLinksAndRefusesTheRestWithALogLine) {
  const std::string store = "https://play.google.com/store/apps/details?id=";
  struct Row {
    std::string url;
    std::string opened;  // what the opener gets; empty: refused
  };
  const std::vector<Row> rows = {
      {"http://example.com/page", "http://example.com/page"},
      {"https://example.com/?a=1&b=2", "https://example.com/?a=1&b=2"},
      {"HTTPS://EXAMPLE.COM", "HTTPS://EXAMPLE.COM"},
      {"https://example.com:8443/a#top", "https://example.com:8443/a#top"},
      {"https://example.com/a@b", "https://example.com/a@b"},  // an "@" in the path is no user name
      // Store links become the store's web page for the same package on a desktop.
      {"market://details?id=com.example.wingsuit", store + "com.example.wingsuit"},
      {"Market://details?id=org.flyer_2.Game", store + "org.flyer_2.Game"},
      {"market://details?id=x", ""},                 // one part is no package name
      {"market://details?id=com.example.", ""},
      {"market://details?id=com..example", ""},
      {"market://details?id=1com.example", ""},
      {"market://details?id=com.ex-ample", ""},
      {"market://details?id=com.example&x=1", ""},
      {"market://details?id=", ""},
      {"market://search?q=com.example.game", ""},
      {"market://details?ID=com.example.game", ""},
      {"javascript:alert(1)", ""},
      {"JavaScript:alert(1)", ""},
      {"file:///etc/passwd", ""},
      {"data:text/html,<b>hi</b>", ""},
      {"intent://scan#Intent;end", ""},
      {"ftp://example.com", ""},
      {"www.example.com", ""},   // no scheme
      {"example.com/a:b", ""},   // a colon, but no scheme before it
      {"", ""},
      {":", ""},
      {"://example.com", ""},
      {"https:", ""},            // nothing after the scheme
      {"https:example.com", ""},  // no "//host"
      {"https://", ""},
      {"https:///path", ""},
      {"1http://example.com", ""},
      {"-https://example.com", ""},
      {"--help", ""},
      {"https://user@example.com/", ""},
      {"https://user:pass@example.com/", ""},
      {"https://example.com\\@evil.example/", ""},
      {"https://example.com/a b", ""},
      {"https://example.com/\n--flag", ""},
      {"https://example.com/\t", ""},
      {std::string("https://example.com/\0x", 22), ""},
      {"https://example.com/\x7f", ""},
      {"https://example.com/" + std::string(2028, 'a'), "https://example.com/" + std::string(2028, 'a')},
      {"https://example.com/" + std::string(2029, 'a'), ""},  // 2049 bytes
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("'" + r.url.substr(0, 80) + "'");
    opened.clear();
    log.clear();
    const bool opens = !r.opened.empty();
    EXPECT_EQ(Device::linkAllowed(r.url), opens);
    EXPECT_EQ(Device::openURL(r.url), opens);
    EXPECT_EQ(opened, opens ? std::vector<std::string>{r.opened} : std::vector<std::string>{});
    ASSERT_EQ(log.errors().size(), opens ? 0u : 1u);
    if (!opens) {
      EXPECT_EQ(log.errors()[0].rfind("device: refused to open ", 0), 0u) << log.errors()[0];
    }
  }
}

TEST_F(DeviceTest, RefusalsGiveTheReasonButNotTheLink) {
  Device::openURL("javascript:steal('token-123')");
  Device::openURL("https://token-456@example.com/");
  ASSERT_EQ(log.errors().size(), 2u);
  EXPECT_NE(log.errors()[0].find("javascript"), std::string::npos);
  EXPECT_EQ(log.errors()[0].find("token-123"), std::string::npos);
  EXPECT_NE(log.errors()[1].find("user name"), std::string::npos);
  EXPECT_EQ(log.errors()[1].find("token-456"), std::string::npos);
}

TEST_F(DeviceTest, AQueryValueIsPercentEncodedExceptItsUnreservedCharacters) {
  EXPECT_EQ(LinkPolicy::encodeComponent("https://example.com/a b?x=1&y=\xc3\xa9~_.-"),
            "https%3A%2F%2Fexample.com%2Fa%20b%3Fx%3D1%26y%3D%C3%A9~_.-");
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

  WorldOptions options;
  options.contentDir = testing_support::testContentDir();
  World w(options);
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
