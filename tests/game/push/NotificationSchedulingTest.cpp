// The reminders as a run of the game meets them: started by the remote configuration, posted
// to the local scheduler on the calendar clock, texts rotating across restarts, and the saved
// keys that carry the schedule from one start to the next.
#include <gtest/gtest.h>

#include "game/push/PushControllerFixture.h"

namespace {

using testing_support::PushControllerFixture;
using testing_support::Reminder;
using testing_support::threeReminders;

class NotificationSchedulingTest : public PushControllerFixture {};

// Carries the planner's decisions through to the scheduler and the store. A post falls 48 hours
// after the plan's lasttime: a saved 60 gives 12, so the reminder is due at 60 and 60 is saved. Up
// to and including 48 hours ahead nothing is posted and the saved time stays.
TEST_F(NotificationSchedulingTest, EachStartDecidesFromTheSavedTimeWhatToPostAndWhatToSave) {
  struct Row {
    const char* saved;  // hours from now, or "first run", "unreadable", "absent"
    std::vector<double> posts;  // due times of the posted reminders, hours from now
    double savedAfter;          // "NotificationTime" afterwards, hours from now
  };
  const Row rows[] = {
      {"first run", {48}, 48}, {"-10", {48}, 48},   {"0", {48}, 48},          {"30", {}, 30},
      {"48", {}, 48},          {"48.4", {96}, 96},  {"60", {60}, 60},         {"100", {52}, 52},
      {"100.5", {52}, 52},     {"101.5", {54}, 54}, {"unreadable", {48}, 48}, {"absent", {48}, 48},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.saved);
    // The store is replaced before the new world is made, so a row sees neither the keys nor the
    // pending reminders of the row before it.
    freshStore();
    restart();
    const std::string saved = r.saved;
    // A first run is recognised by this key being absent, so the other rows have to write it.
    if (saved != "first run") store->setString("firstTime", "false");
    // This date is not in the saved form, which looks like 12/24/2026 14:00:00. It must lead to
    // the same result as an absent key: a post 48 hours from now.
    if (saved == "unreadable") store->setString("NotificationTime", "24.12.2026 14:00");
    else if (saved != "first run" && saved != "absent") saveTime(std::stod(saved));
    spawnController({{"Fly again"}}, {{"duration", 48}});
    startPush();
    EXPECT_EQ(pendingHours(), r.posts);
    // Stops the test here when nothing readable was saved, because the next line dereferences the
    // optional.
    ASSERT_TRUE(savedTime());
    EXPECT_DOUBLE_EQ(hoursTo(*savedTime()), r.savedAfter);
    EXPECT_EQ(store->getString("firstTime", ""), "false");
  }
}

// Three posts 48 hours apart fall due at 48, 96 and 144 hours, and the last of these is what gets
// saved. The text index moves 0, 1, 2 and wraps to 0.
TEST_F(NotificationSchedulingTest, AChainPostsOneAfterAnotherAndSavesTheLastDueTime) {
  spawnController(threeReminders(), {{"TotalNotivationsCount", 3}});
  // Installed before the start, so that the posts reach the recorder as requests and not the local
  // scheduler.
  auto& client = recording();
  startPush();
  ASSERT_EQ(client.requests.size(), 3u);
  const char* sendAfter[] = {"Saturday, 26 December 2026 14:00:00", "Monday, 28 December 2026 14:00:00",
                             "Wednesday, 30 December 2026 14:00:00"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(client.requests[i]["send_after"], sendAfter[i]);
    EXPECT_EQ(client.requests[i]["contents"]["en"], threeReminders()[i].text);
  }
  EXPECT_DOUBLE_EQ(hoursTo(*savedTime()), 144);
  EXPECT_EQ(store->getInt("LastUsedNotificationID", -1), 0) << "after the third of three texts, the first again";
}

// Four starts share one store, which carries the text index over. With three texts the fourth
// start is back at the first one.
TEST_F(NotificationSchedulingTest, TextsRotateAcrossRestartsWithDataOnlyOnCoinReminders) {
  std::vector<eng::PushRequest> posted;
  for (int start = 0; start < 4; ++start) {
    restart();
    spawnController(threeReminders());
    auto& client = recording();
    startPush();
    ASSERT_EQ(client.requests.size(), 1u) << "start " << start;
    // Copied out, because the next restart makes a new world and the next pass installs a new
    // recorder.
    posted.push_back(client.requests[0]);
    // The reminder is due after 48 hours, so 49 puts it one hour in the past and the next start
    // posts exactly one again.
    clock->advance(49 * 3600);  // the reminder is past due at the next start
  }
  const char* texts[] = {"Fly again", "A gift of coins", "New rings", "Fly again"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(posted[i]["contents"]["en"], texts[i]);
    // Alphabetical order would put contents before data, so this check and the key list below hold
    // only while a request keeps the order in which its keys were added.
    auto first = posted[i].begin();
    if (i == 1) {
      EXPECT_EQ(first.key(), "data") << "data comes first";
      // The amount travels as text, although the scene gives it as the number 150.
      EXPECT_EQ(posted[i]["data"], (nlohmann::json{{"coins", "150"}}));
    } else {
      EXPECT_FALSE(posted[i].contains("data"));
    }
    std::vector<std::string> keys;
    for (auto it = posted[i].begin(); it != posted[i].end(); ++it) keys.push_back(it.key());
    std::vector<std::string> order = {"contents", "include_player_ids", "send_after"};
    if (i == 1) order.insert(order.begin(), "data");
    EXPECT_EQ(keys, order);
    EXPECT_EQ(posted[i]["include_player_ids"], nlohmann::json::array({testing_support::RecordingPushClient::kPlayer}));
  }
}

// The ids answer is held back and no frame runs after the call, so whatever is in the store was
// written inside initOneSignalLocally itself. The saved time is the current one, which a later
// start would treat as due.
TEST_F(NotificationSchedulingTest, TheFirstRunSavesItsKeysAtOnceBeforeAnyAnswer) {
  spawnController(threeReminders());
  recording().holdIds = true;
  controller().initOneSignalLocally();
  EXPECT_EQ(store->getString("firstTime", ""), "false");
  ASSERT_TRUE(savedTime());
  EXPECT_DOUBLE_EQ(hoursTo(*savedTime()), 0);
  EXPECT_EQ(store->getString("NotificationTime", ""), "12/24/2026 14:00:00");
}

// The reminder is five hours overdue, so only the missing token holds the post back. As the saved
// time stays as it was, the next start finds the reminder overdue again.
TEST_F(NotificationSchedulingTest, WithoutAPushTokenNothingIsPostedOrSaved) {
  store->setString("firstTime", "false");
  saveTime(-5);
  const std::string before = store->getString("NotificationTime", "");
  spawnController(threeReminders());
  auto& client = recording();
  client.registered = false;
  startPush();
  EXPECT_TRUE(client.requests.empty());
  EXPECT_EQ(count("Error Device not recognised"), 1);
  EXPECT_EQ(store->getString("NotificationTime", ""), before);
  EXPECT_FALSE(store->hasKey("LastUsedNotificationID"));
}

// A saved time equal to now counts as due, so after a refusal the next start can post again, and
// the unchanged index gives it the same text.
TEST_F(NotificationSchedulingTest, ARejectedPostSavesTheStartingTimeAndKeepsTheText) {
  store->setString("firstTime", "false");
  saveTime(-5);
  store->setInt("LastUsedNotificationID", 1);
  spawnController(threeReminders());
  auto& client = recording();
  client.answers = {false};
  startPush();
  ASSERT_EQ(client.requests.size(), 1u);
  EXPECT_EQ(count("Notification Falied to post"), 1);
  EXPECT_DOUBLE_EQ(hoursTo(*savedTime()), 0) << "the next start computes from the start of this chain";
  EXPECT_EQ(store->getInt("LastUsedNotificationID", -1), 1);
}

TEST_F(NotificationSchedulingTest, TheTextIndexAdvancesOnlyOnASuccessfulPostTheTestPostToo) {
  spawnController(threeReminders());
  auto& client = recording();
  // One answer for each post in order: the scheduled reminder succeeds, the first test post fails
  // and the second succeeds. The index therefore goes from 0 to 1, stays at 1 and ends at 2.
  client.answers = {true, false, true};
  startPush();
  EXPECT_EQ(store->getInt("LastUsedNotificationID", -1), 1);
  controller().sendTestNotification(30);
  // The index moves when the answer arrives, and the recorder answers only on a later update, so
  // frames have to pass before the check.
  frames(3);
  EXPECT_EQ(store->getInt("LastUsedNotificationID", -1), 1) << "the failed test post kept the text";
  controller().sendTestNotification(30);
  frames(3);
  EXPECT_EQ(store->getInt("LastUsedNotificationID", -1), 2);
  EXPECT_EQ(count("GameControllerExample Notification Posted Successful"), 1);
  ASSERT_EQ(client.requests.size(), 3u);
  EXPECT_EQ(client.requests[2]["send_after"], "Thursday, 24 December 2026 14:00:30");
  EXPECT_EQ(client.requests[2]["contents"]["en"], "A gift of coins");
  EXPECT_DOUBLE_EQ(hoursTo(*savedTime()), 48) << "a test post saves no time";
}

TEST_F(NotificationSchedulingTest, FaultyScenesAndStoresPostNothingOrStartAgainAtTheFirstText) {
  // A saved index outside the list starts again at the first text.
  store->setInt("LastUsedNotificationID", 7);
  spawnController(threeReminders());
  auto& client = recording();
  startPush();
  ASSERT_EQ(client.requests.size(), 1u);
  EXPECT_EQ(client.requests[0]["contents"]["en"], "Fly again");
  EXPECT_EQ(store->getInt("LastUsedNotificationID", -1), 1);

  // Lists of unequal length, or none: nothing is posted, and that is said once.
  for (const nlohmann::json& fields :
       {nlohmann::json{{"RewardCoins", {0, 150}}}, nlohmann::json{{"LocalNotifications", nlohmann::json::array()},
                                                                 {"RewardTypeList", nlohmann::json::array()},
                                                                 {"RewardCoins", nlohmann::json::array()}}}) {
    freshStore();
    restart();
    spawnController(threeReminders(), fields);
    auto& c = recording();
    startPush();
    // A second attempt on the same faulty lists, which must not write the message again.
    controller().sendTestNotification(10);
    frames(3);
    EXPECT_TRUE(c.requests.empty());
    EXPECT_EQ(count("the reminder lists are empty or of unequal length"), 1);
    // Lets the next pass count its own message from zero.
    log.clear();
  }

  // A duration below one hour schedules nothing.
  freshStore();
  restart();
  store->setString("firstTime", "false");
  // With a duration of 48 hours this saved time leads to a post, so the empty request list is due
  // to the duration of 0.
  saveTime(100);
  spawnController(threeReminders(), {{"duration", 0}});
  auto& c = recording();
  startPush();
  EXPECT_TRUE(c.requests.empty());
  EXPECT_EQ(count("duration=0 hours is below 1 hour"), 1);
}

// Calls the start-up twice with a different id set in between: the second call changes neither the
// id nor the number of posts. After a restart the client starts again and takes the id set before
// that call.
TEST_F(NotificationSchedulingTest, ThePushClientStartsOnceWithTheConfiguredOrBuiltInAppId) {
  spawnAdManager({{"Game_Category", 0}});
  spawnController(threeReminders());
  auto& client = recording();
  controller().initOneSignalLocally();
  controller().OneSignalAppID = "configured-later";
  controller().initOneSignalLocally();
  frames(4);
  EXPECT_EQ(client.appId, "3f1c2a7e-5b64-4d9a-9c21-7e8f04b6d1a3") << "the driving id";
  EXPECT_EQ(client.requests.size(), 1u) << "one start-up, one scheduling";

  restart();
  spawnController(threeReminders());
  auto& next = recording();
  controller().OneSignalAppID = "a1b2c3d4-0000-4000-8000-000000000000";
  startPush();
  EXPECT_EQ(next.appId, "a1b2c3d4-0000-4000-8000-000000000000");
  EXPECT_EQ(count("----- init onesignal with external values"), 1);
}

}  // namespace
