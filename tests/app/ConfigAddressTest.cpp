// WS_CONFIG_URL: an https folder for a real deployment, or the shipped files when it is unset
// or refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/ConfigAddress.h"
#include "engine/device/Device.h"
#include "game/promotion/AdManager.h"
#include "harness/WorldFixture.h"

// In the table, a base of nullopt means that the value is refused. A missing closing slash is
// added, also after a bare host; other schemes, a missing scheme, a space and a query are turned
// down.
TEST(ConfigAddress, AnHttpsFolderIsTakenWithItsClosingSlash) {
  struct Case {
    const char* value;
    std::optional<std::string> base;
  };
  const Case cases[] = {
      {"https://config.example.com/ads2018/", "https://config.example.com/ads2018/"},
      {"https://config.example.com/ads2018", "https://config.example.com/ads2018/"},
      {"https://config.example.com", "https://config.example.com/"},
      {"", std::nullopt},
      {"http://config.example.com/ads2018/", std::nullopt},
      {"file:///tmp/ads2018/", std::nullopt},
      {"config.example.com/ads2018/", std::nullopt},
      {"https://config.example.com/ads 2018/", std::nullopt},
      {"https://config.example.com/ads2018/?v=2", std::nullopt},
      {"market://details?id=x", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(app::configBaseFrom(c.value, error), c.base) << c.value;
    // An error is given exactly when no address is returned, and the empty value counts as refused
    // here too.
    EXPECT_EQ(error.empty(), c.base.has_value()) << c.value;
  }
}

// Three settings are applied in turn within one process: a good one, a refused one and none at
// all.
TEST(ConfigAddress, TheSettingBecomesTheBaseAddressAndARefusedOneIsLoggedAndIgnored) {
  testing_support::LogCapture log;
  setenv(app::kConfigUrlVariable, "https://config.example.com/live", 1);
  app::applyConfigAddress();
  EXPECT_EQ(game::AdManager::ConfigBaseAddress, "https://config.example.com/live/");

  // Cleared so that the address taken above cannot be mistaken for the result of the refused
  // setting.
  game::AdManager::ConfigBaseAddress.clear();
  setenv(app::kConfigUrlVariable, "http://config.example.com/\nlive", 1);
  app::applyConfigAddress();
  EXPECT_EQ(game::AdManager::ConfigBaseAddress, "");
  // One error in total, so the accepted address above logged none.
  ASSERT_EQ(log.errors().size(), 1u);
  // The line break in the value must show up as a backslash and an n, which keeps the log entry on
  // one line.
  EXPECT_NE(log.errors()[0].find("WS_CONFIG_URL=\"http://config.example.com/\\nlive\" refused"), std::string::npos)
      << log.errors()[0];

  // With the variable unset, applying the settings leaves the base address empty.
  unsetenv(app::kConfigUrlVariable);
  app::applyConfigAddress();
  EXPECT_EQ(game::AdManager::ConfigBaseAddress, "");
  eng::Device::reset();
}
