/*
 * Drives the local push scheduler on a calendar clock that the tests move by hand, and checks what
 * becomes of a reminder from posting to opening or dismissal. A reminder starts Pending, becomes
 * Delivered when a frame finds it due after the client has started, and ends Opened or Dismissed.
 * Delivery and opening reach the test through handlers that fill `heard`, while the state is read
 * from the scheduler's reminders. Moving the clock is not enough by itself: a frame must run
 * before the scheduler looks. Reminder ids count from 1 in the order of posting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/services/PushTestSupport.h"
#include "harness/WorldFixture.h"

namespace {

using eng::PushReminderState;
using pushtest::christmasEve;

class LocalPushSchedulerTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    clock = pushtest::manualClock(world());
  }
  // Looked up afresh on each use, so it belongs to whichever world is current.
  eng::LocalPushScheduler& scheduler() { return *world().system<eng::PushServices>()->localScheduler(); }
  // Posts a reminder due `after` seconds from now and waits for its answer.
  void post(std::int64_t after, const std::string& text, const char* coins = nullptr) {
    // The answer comes in the one frame run here, and that is also why capturing a local by
    // reference works. The scheduler may look for due reminders in that same frame.
    bool answered = false;
    scheduler().postNotification(
        pushtest::reminderFor(scheduler().playerId(), clock->utcNow().plusSeconds(after), text, coins),
        [&](const eng::PushResponse&) { answered = true; }, [&](const eng::PushResponse& r) {
          ADD_FAILURE() << r.body.dump();
        });
    frames(1);
    ASSERT_TRUE(answered);
  }
  // The id must exist, as the result of find is dereferenced unchecked.
  PushReminderState stateOf(std::int64_t id) { return scheduler().reminders().find(id)->state; }
  // Moves the calendar on and lets the scheduler look.
  void later(std::int64_t seconds) {
    clock->advance(seconds);
    frames(1);
  }

  std::shared_ptr<eng::ManualWallClock> clock;
  // Stays empty until a test passes it to pushtest::start, which sets the handlers.
  pushtest::Heard heard;
};

TEST_F(LocalPushSchedulerTest, AnswersArriveOnALaterFrameNeverInsideTheCall) {
  bool ids = false, posted = false, refused = false;
  scheduler().idsAvailable([&](const eng::PushIds& got) {
    ids = true;
    EXPECT_EQ(got.userId, scheduler().playerId());
    EXPECT_TRUE(got.pushToken);
  });
  scheduler().postNotification(pushtest::reminderFor(scheduler().playerId(), christmasEve(), "Fly"),
                               [&](const eng::PushResponse& r) {
                                 posted = true;
                                 EXPECT_EQ(r.body["id"], "1");
                               },
                               nullptr);
  // A refusal follows the same path as a success: it is reported to the failure callback, and on a
  // later frame too.
  scheduler().postNotification(pushtest::reminderFor("someone-else", christmasEve(), "Fly"), nullptr,
                               [&](const eng::PushResponse& r) {
                                 refused = true;
                                 EXPECT_NE(r.body["errors"].dump().find("not this device's"), std::string::npos);
                               });
  // True only if none of the three callbacks has run yet.
  EXPECT_FALSE(ids || posted || refused);
  frames(1);
  EXPECT_TRUE(ids && posted && refused);
}

TEST_F(LocalPushSchedulerTest, ADueReminderIsDeliveredOnlyOnceHandlersAreSetAndThenLookedForOnceASecond) {
  post(10, "Fly again");
  // The reminder is ten seconds overdue by now, so the missing handlers are the one thing holding
  // it back.
  later(20);
  EXPECT_EQ(stateOf(1), PushReminderState::Pending) << "nothing is delivered before the client started";
  pushtest::start(scheduler(), heard);
  frames(1);
  ASSERT_EQ(heard.received.size(), 1u);
  EXPECT_EQ(heard.received[0].body, "Fly again");
  EXPECT_EQ(stateOf(1), PushReminderState::Delivered);

  post(0, "Due at once");  // due now, but the last look was this very second
  // Frames do not move the manual clock, so five of them stay within the same calendar second and
  // cause no new look.
  frames(5);
  EXPECT_EQ(stateOf(2), PushReminderState::Pending);
  later(1);
  EXPECT_EQ(stateOf(2), PushReminderState::Delivered);

  post(30, "Not yet");
  // Tests the boundary: at 29 of 30 seconds the reminder must wait, and at exactly 30 it counts as
  // due.
  later(29);
  EXPECT_EQ(stateOf(3), PushReminderState::Pending);
  later(1);
  EXPECT_EQ(stateOf(3), PushReminderState::Delivered);
  EXPECT_EQ(heard.received.size(), 3u);
}

TEST_F(LocalPushSchedulerTest, TheBannerOpensOnATapOnceAndItsCloseButtonDismisses) {
  pushtest::start(scheduler(), heard);
  post(5, "Your gift", "150");
  post(6, "Plain reminder");
  // Both reminders fall due within this one step. The banner shows them one at a time, beginning
  // with the first.
  later(10);
  ASSERT_TRUE(scheduler().banner().showing());
  EXPECT_EQ(scheduler().banner().shownId(), 1);

  ASSERT_TRUE(pushtest::tapBanner(world()));
  ASSERT_EQ(heard.opened.size(), 1u);
  // Coins travel as text and must reach the handler unchanged.
  EXPECT_EQ(heard.opened[0].additionalData, (nlohmann::json{{"coins", "150"}}));
  EXPECT_EQ(stateOf(1), PushReminderState::Opened);
  EXPECT_EQ(scheduler().banner().shownId(), 2) << "the next delivered one shows";

  ASSERT_TRUE(pushtest::tapBanner(world(), "Banner/Close button"));
  EXPECT_EQ(stateOf(2), PushReminderState::Dismissed);
  EXPECT_FALSE(scheduler().banner().showing());
  EXPECT_EQ(world().findByPath("Notification banner", false), nullptr);

  // Neither call may reach the handler again, so the count stays at the one open made by the tap.
  scheduler().open(1);  // an open reported twice, a dismissed one opened
  scheduler().open(2);
  EXPECT_EQ(heard.opened.size(), 1u);
}

TEST_F(LocalPushSchedulerTest, ClearingTheTrayDismissesDeliveredRemindersAndLeavesPendingOnes) {
  pushtest::start(scheduler(), heard);
  post(1, "First");
  post(2, "Second");
  post(100, "Later");
  // Five seconds on, the reminders due after 1 and 2 seconds have been delivered and the one due
  // after 100 has not.
  later(5);
  scheduler().clearOneSignalNotifications();
  EXPECT_EQ(stateOf(1), PushReminderState::Dismissed);
  EXPECT_EQ(stateOf(2), PushReminderState::Dismissed);
  EXPECT_EQ(stateOf(3), PushReminderState::Pending);
  EXPECT_FALSE(scheduler().banner().showing());
  // Now 105 seconds have passed in all, so the spared reminder is due; clearing the tray must not
  // have cancelled it.
  later(100);
  EXPECT_EQ(stateOf(3), PushReminderState::Delivered);
  EXPECT_TRUE(scheduler().banner().showing());
}

TEST_F(LocalPushSchedulerTest, TheBannerStaysUpAcrossASceneLoad) {
  pushtest::start(scheduler(), heard);
  post(1, "Fly");
  later(1);
  ASSERT_TRUE(world().loadSceneNow("First"));
  frames(1);
  ASSERT_NE(world().findByPath("Notification banner", false), nullptr);
  // Being found is not enough: the tap shows that the banner still takes input and reaches the
  // handlers after the load.
  ASSERT_TRUE(pushtest::tapBanner(world()));
  EXPECT_EQ(heard.opened.size(), 1u);
}

TEST_F(LocalPushSchedulerTest, AReminderDueWhileTheGameWasClosedArrivesAtTheNextStart) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("ws-push-closed-" + std::to_string(getpid()) + "/push.db")).string();
  // Removes what an earlier process with the same id may have left, which would bring in an old
  // player id and old reminders.
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
  std::string player;
  {
    // The reference belongs to the present world, so its scope ends before makeWorld replaces that
    // world.
    eng::LocalPushScheduler& s = world().system<eng::PushServices>()->useLocalScheduler(path);
    player = s.playerId();
    pushtest::start(s, heard);
    s.postNotification(pushtest::reminderFor(player, christmasEve().plusSeconds(3600), "Welcome back"), nullptr,
                       nullptr);
    frames(2);
  }
  makeWorld(defaultOptions());  // the game closes; two hours later it starts again
  // The new world needs its own clock. At 7200 seconds past the start, the reminder set for 3600
  // is an hour overdue.
  clock = pushtest::manualClock(world(), christmasEve().plusSeconds(7200));
  eng::LocalPushScheduler& s = world().system<eng::PushServices>()->useLocalScheduler(path);
  EXPECT_EQ(s.playerId(), player) << "the device keeps its id";
  // A separate record for the second run, so the count below covers what arrived after the
  // restart.
  pushtest::Heard next;
  pushtest::start(s, next);
  frames(1);
  ASSERT_EQ(next.received.size(), 1u);
  EXPECT_EQ(next.received[0].body, "Welcome back");
  EXPECT_TRUE(s.banner().showing());
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

}  // namespace
