// The push settings of a run: a REST endpoint from --push-url or WS_PUSH_URL (https only) and
// an app id in place of the built-in ones; refused values are logged and the defaults stay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "app/PushSettings.h"
#include "engine/services/LocalPushScheduler.h"
#include "engine/services/PushServices.h"
#include "engine/services/RestPushClient.h"
#include "game/push/PushAppIds.h"
#include "harness/WorldFixture.h"

namespace {

// Each test starts from unset variables and empty overrides, and captures the log to look for
// refusals.
class PushSettingsTest : public ::testing::Test {
 protected:
  // The environment and the static overrides belong to the whole process, so a value left behind
  // would reach the tests that run later.
  void TearDown() override {
    unsetenv(eng::PushServices::kEndpointVariable);
    unsetenv(app::kPushAppIdVariable);
    eng::PushServices::endpointOverride.clear();
    game::PushAppIds::Override.clear();
  }
  // The client a world of this run gets.
  bool worldPostsOverRest() {
    // A new world is built for each call, so the client reflects the settings at that moment. The
    // cast is made on a pointer, which yields null for another kind of client instead of throwing.
    eng::WorldOptions o;
    o.contentDir = testing_support::testContentDir();
    eng::World world(o);
    return dynamic_cast<eng::RestPushClient*>(&world.system<eng::PushServices>()->client()) != nullptr;
  }
  testing_support::LogCapture log;
};

TEST_F(PushSettingsTest, AnHttpsEndpointFromTheCommandLineOrTheEnvironmentReplacesTheLocalScheduler) {
  // The empty string is refused with an error as well when it is handed straight to the check.
  for (const char* refused : {"http://push.example.com/notifications", "file:///tmp/x", "push.example.com", ""}) {
    std::string error;
    EXPECT_FALSE(app::pushEndpointFrom(refused, error)) << refused;
    EXPECT_FALSE(error.empty());
  }
  app::AppOptions opts;
  std::string error;
  const char* argv[] = {"wingsuit", "--push-url", "https://push.example.com/api/v1/notifications"};
  ASSERT_TRUE(app::parseOptions(3, const_cast<char**>(argv), opts, error)) << error;
  // Both sources hold a valid endpoint with a different host, so the comparison below tells which
  // one was used.
  setenv(eng::PushServices::kEndpointVariable, "https://other.example.com/notifications", 1);
  app::applyPushSettings(opts);
  EXPECT_EQ(eng::PushServices::namedEndpoint(), "https://push.example.com/api/v1/notifications")
      << "the command line wins";
  EXPECT_TRUE(worldPostsOverRest());

  // Drops the first half's endpoint, which would otherwise still be in force below. The framework
  // calls TearDown again at the end, which does no harm because it only clears.
  TearDown();
  setenv(eng::PushServices::kEndpointVariable, "http://push.example.com/notifications", 1);
  app::applyPushSettings({});
  EXPECT_TRUE(log.contains("refused")) << "a plain http endpoint is refused";
  EXPECT_FALSE(worldPostsOverRest());
}

TEST_F(PushSettingsTest, AnAppIdSettingReplacesEveryCategorysBuiltInIdOnlyWhenWellFormed) {
  // With no override in place these two categories give the same id, as they share a table entry.
  EXPECT_EQ(game::PushAppIds::forCategory(game::GameCategory::Action), game::PushAppIds::builtIn(game::GameCategory::Tapping));
  setenv(app::kPushAppIdVariable, "not-an-id", 1);
  app::applyPushSettings({});
  EXPECT_TRUE(log.contains("WS_PUSH_APP_ID=\"not-an-id\" refused"));
  // The refused setting must leave Override empty, so the lookup still gives the table's own id.
  EXPECT_EQ(game::PushAppIds::forCategory(game::GameCategory::Driving), game::PushAppIds::builtIn(game::GameCategory::Driving));
  setenv(app::kPushAppIdVariable, "0f0e0d0c-0b0a-4909-8807-060504030201", 1);
  app::applyPushSettings({});
  // The numbers 0 to 7 stand for the eight categories; a category added to the enum needs this
  // bound raised here and in the test below.
  for (int c = 0; c <= 7; ++c)
    EXPECT_EQ(game::PushAppIds::forCategory(static_cast<game::GameCategory>(c)), "0f0e0d0c-0b0a-4909-8807-060504030201");
  // The override is still set at this point, so this shows that it does not extend the table.
  EXPECT_FALSE(game::PushAppIds::forCategory(static_cast<game::GameCategory>(8))) << "outside the table: none";
}

// Reads the table through builtIn, so an override could not hide a wrong entry.
TEST(PushAppIds, SixDistinctBuiltInIdsOfTheRightFormCoverTheCategories) {
  std::set<std::string> ids;
  for (int c = 0; c <= 7; ++c) {
    auto id = game::PushAppIds::builtIn(static_cast<game::GameCategory>(c));
    ASSERT_TRUE(id);
    EXPECT_TRUE(game::PushAppIds::wellFormed(*id)) << *id;
    ids.insert(*id);
  }
  // Eight categories, three of them on one id, leave 8 - 2 = 6 different ids; the set drops the
  // repeats.
  EXPECT_EQ(ids.size(), 6u);
  for (int c : {2, 5, 7})
    EXPECT_EQ(game::PushAppIds::builtIn(static_cast<game::GameCategory>(c)),
              game::PushAppIds::builtIn(game::GameCategory::Action))
        << "Action, Tapping and Other share the general id";
}

}  // namespace
