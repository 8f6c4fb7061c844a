// Opened reminders as the player meets them: the banner over the game, tapped; a carried coin
// gift is paid once, and opening one clears the tray. The test page's button posts a test
// reminder that arrives after its seconds.
#include <gtest/gtest.h>

#include "engine/services/PushTestSupport.h"
#include "game/promotion/AdsCheckSamplePage.h"
#include "game/push/PushControllerFixture.h"
#include "game/push/PushTestPage.h"
#include "engine/services/AdTestSupport.h"

namespace {

using eng::PushReminderState;
using testing_support::PushControllerFixture;
using testing_support::threeReminders;

class NotificationGiftTest : public PushControllerFixture {
 protected:
  void SetUp() override {
    PushControllerFixture::SetUp();
    spawnController(threeReminders());
    startPush();  // the first run's own reminder waits 48 hours
  }
  // A reminder carrying this "coins" text (none: no data), delivered into the banner.
  std::int64_t deliver(const char* coins) {
    std::int64_t id = 0;
    scheduler().postNotification(
        pushtest::reminderFor(scheduler().playerId(), clock->utcNow().plusSeconds(1), "Gift", coins),
        [&](const eng::PushResponse& r) { id = std::stoll(r.body["id"].get<std::string>()); }, nullptr);
    clock->advance(1);
    frames(2);
    return id;
  }
};

TEST_F(NotificationGiftTest, AnOpenedReminderPaysAWholeNumberOfCoinsFromOneToAMillionOnce) {
  struct Case {
    const char* coins;  // nullptr: a plain reminder
    int paid;
  };
  const Case cases[] = {{"150", 150}, {"1", 1},     {"1000000", 1000000}, {"0", 0},    {"-50", 0},
                        {"1000001", 0}, {"99999999999", 0}, {"12.5", 0}, {" 150", 0}, {"+150", 0},
                        {"1e3", 0},   {"abc", 0},   {"", 0},              {nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins ? c.coins : "no data");
    const int before = coins();
    std::int64_t id = deliver(c.coins);
    ASSERT_EQ(scheduler().banner().shownId(), id);
    ASSERT_TRUE(pushtest::tapBanner(world()));
    EXPECT_EQ(coins() - before, c.paid);
    EXPECT_EQ(scheduler().reminders().find(id)->state, PushReminderState::Opened);
    scheduler().open(id);  // reported again: nothing more
    frames(2);
    EXPECT_EQ(coins() - before, c.paid);
  }
  EXPECT_EQ(count("coins=150"), 1);
  EXPECT_EQ(count("[HandleNotificationOpened] Additional Data == null"), 1);
}

TEST_F(NotificationGiftTest, OpeningOneReminderClearsTheTrayOfTheOthers) {
  std::int64_t first = deliver("150");
  std::int64_t second = deliver(nullptr);
  ASSERT_EQ(scheduler().banner().shownId(), first);
  ASSERT_TRUE(pushtest::tapBanner(world()));
  EXPECT_EQ(scheduler().reminders().find(second)->state, PushReminderState::Dismissed);
  EXPECT_FALSE(scheduler().banner().showing());
  EXPECT_EQ(count("GameControllerExample:HandleNotificationReceived: Gift"), 2);
  EXPECT_EQ(count("[HandleNotificationReceived] message Gift, additionalData: {\"coins\":\"150\"}"), 1);
  EXPECT_EQ(coins(), 1150);
}

TEST_F(NotificationGiftTest, TheTestPagesButtonPostsAReminderThatArrivesAfterItsSeconds) {
  eng::WorldOptions o = defaultOptions();
  o.contentDir = WS_CONTENT_DIR;
  restart();
  makeWorld(o);
  world().system<eng::PushServices>()->setClock(clock);
  ASSERT_TRUE(world().loadSceneNow(game::AdsCheckSamplePage::kScene)) << world().lastLoadError();
  spawnController(threeReminders());
  startPush();
  ASSERT_TRUE(adtest::tapElement(world(), "Canvas/GoToPush button"));
  frames(1);
  ASSERT_EQ(world().activeSceneName(), game::PushTestPage::kScene);
  ASSERT_NE(game::NotificationController::instance.get(), nullptr) << "the controller outlives the scene load";
  ASSERT_TRUE(adtest::tapElement(world(), "Canvas/Send test button"));
  frames(3);
  // The reminder of the first start is still pending on the store: only the test post is new.
  ASSERT_EQ(pendingHours().size(), 1u);
  EXPECT_DOUBLE_EQ(pendingHours()[0], 10.0 / 3600) << "due ten seconds after the press";
  clock->advance(10);
  frames(2);
  ASSERT_TRUE(scheduler().banner().showing());
  EXPECT_EQ(count("GameControllerExample:HandleNotificationReceived: A gift of coins"), 1);
  ASSERT_TRUE(pushtest::tapBanner(world()));
  EXPECT_EQ(coins(), 1150);
  ASSERT_TRUE(adtest::tapElement(world(), "Canvas/Back button"));
  frames(1);
  EXPECT_EQ(world().activeSceneName(), game::AdsCheckSamplePage::kScene);
}

}  // namespace
