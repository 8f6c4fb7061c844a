// The push client as the remote configuration starts it: after the menu-advert file, with the
// push app id the file carries or the built-in one of the game's category, once per run.
#include <gtest/gtest.h>

#include "engine/services/PushServices.h"
#include "game/promotion/ConfigFixture.h"
#include "game/push/NotificationController.h"
#include "game/push/RecordingPushClient.h"

namespace {

using testing_support::RecordingPushClient;

class PushStartFromConfigTest : public testing_support::ConfigFixture {
 protected:
  // The controller's root beside the promotion root, a recording client, then the reader.
  RecordingPushClient& readConfiguration(const std::string& menuAdFile) {
    spawn(nlohmann::json{{"objects", {{{"name", "NotificationController"},
                                       {"components", {{{"type", "KeepAcrossScenes"}},
                                                       {{"type", "NotificationController"},
                                                        {"LocalNotifications", {"Fly again"}},
                                                        {"RewardTypeList", {0}},
                                                        {"RewardCoins", {0}}}}}}}}});
    auto client = std::make_unique<RecordingPushClient>();
    RecordingPushClient& c = *client;
    world().system<eng::PushServices>()->install(std::move(client));
    serve("Simulation.xml", menuAdFile);
    serve("allcomman.xml", testing_support::CommonFile().text());
    startReader();
    EXPECT_TRUE(settleNetwork());
    frames(4);
    return c;
  }
};

TEST_F(PushStartFromConfigTest, TheMenuAdvertFilesAppIdStartsTheClientOnceAndOneReminderIsPosted) {
  RecordingPushClient& c = readConfiguration(
      "<games><com.example.wingsuit onesignal=\"6b0c2f51-7a3e-4d1b-9c8f-2e4a6d0b1c39_555\" mimg=\"\" linkto=\"\""
      " MgLink=\"\" exitLink=\"\"/></games>");
  EXPECT_TRUE(c.started);
  EXPECT_EQ(c.appId, "6b0c2f51-7a3e-4d1b-9c8f-2e4a6d0b1c39");
  EXPECT_EQ(game::NotificationController::instance->GoogleProjectID, "555");
  EXPECT_EQ(c.requests.size(), 1u);
  EXPECT_EQ(count("----- init onesignal with external values"), 1);

  game::NotificationController::instance->initOneSignalLocally();  // a second call in the same run
  frames(3);
  EXPECT_EQ(c.requests.size(), 1u);
  EXPECT_EQ(count("-------- initOneSignalWithDisID"), 1);
}

TEST_F(PushStartFromConfigTest, AFileThatDoesNotParseStartsTheClientWithTheCategorysBuiltInId) {
  RecordingPushClient& c = readConfiguration("<games><common mimg=");
  EXPECT_EQ(c.appId, "8a4d6e02-91c3-4f5b-b7e8-2c0d9a61f4e5") << "the simulation id";
  EXPECT_EQ(count("-------- initOneSignalWithDisID"), 1);
  EXPECT_EQ(c.requests.size(), 1u);
}

}  // namespace
