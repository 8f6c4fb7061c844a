/*
 * Checks the planner as a plain calculation: a first-run flag, a saved due time, the current time,
 * the hours between reminders and the number kept pending go in, and a plan comes out. Times are
 * written and compared as hours from one fixed moment, so the tables read as plain numbers.
 * Refused durations and the rounding of halves have tests of their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/push/NotificationPlanner.h"

namespace {

using game::NotificationPlan;
using Kind = NotificationPlan::Kind;

const eng::DateTime kNow = *eng::DateTime::fromCivil(2026, 12, 24, 14, 0, 0);

// Rounded to whole seconds, since a product such as 48.4 * 3600 may fall just short of 174240 and
// would lose a second if cut off.
std::optional<eng::DateTime> in(double hours) { return kNow.plusSeconds(std::llround(hours * 3600)); }
double hoursOf(eng::DateTime t) { return static_cast<double>(t.seconds - kNow.seconds) / 3600; }

struct Row {
  bool firstRun;
  std::optional<eng::DateTime> saved;
  int total;
  Kind kind;
  int count;
  double lasttime;  // hours from now
  int extra;
};

TEST(NotificationPlanner, DecidesFromTheSavedDueTimeForOneAndForSeveralReminders) {
  // Worked rows: with one reminder, 60 hours ahead leaves 60 - 48 = 12 as lasttime, and extra is
  // the 36 missing to 48. With three, 50 itself stays as lasttime and extra is 48 - 2 = 46.
  const Row rows[] = {
      // one reminder kept pending, 48 hours apart
      {true, std::nullopt, 1, Kind::FirstRun, 1, 0, 0},
      {false, in(-10), 1, Kind::Due, 1, 0, 0},
      {false, in(0), 1, Kind::Due, 1, 0, 0},
      {false, in(30), 1, Kind::Pending, 0, 30, 0},
      {false, in(48), 1, Kind::Pending, 0, 48, 0},
      {false, in(48.4), 1, Kind::Ahead, 0, 48, 0},
      {false, in(60), 1, Kind::Ahead, 0, 12, 36},
      {false, in(100), 1, Kind::Ahead, 0, 4, 44},
      {false, in(100.5), 1, Kind::Ahead, 0, 4, 44},   // 100.5 rounds to 100
      {false, in(101.5), 1, Kind::Ahead, 0, 6, 42},   // 101.5 rounds to 102
      {false, std::nullopt, 1, Kind::Due, 1, 0, 0},  // unreadable or absent
      // three kept pending: the new ones continue the pending chain
      {true, std::nullopt, 3, Kind::FirstRun, 3, 0, 0},
      {false, in(50), 3, Kind::Ahead, 1, 50, 46},
      {false, in(140), 3, Kind::Ahead, 0, 140, 4},
      {false, in(100), 3, Kind::Ahead, 0, 100, 44},
      {false, in(30), 3, Kind::Pending, 0, 30, 0},
      {false, in(-5), 3, Kind::Due, 3, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "total " << r.total << ", saved "
                                    << (r.saved ? std::to_string(hoursOf(*r.saved)) : r.firstRun ? "first run" : "none"));
    NotificationPlan p = game::planNotifications({r.firstRun, r.saved, kNow, 48, r.total});
    EXPECT_EQ(p.kind, r.kind);
    EXPECT_EQ(p.count, r.count);
    EXPECT_DOUBLE_EQ(hoursOf(p.lasttime), r.lasttime);
    EXPECT_EQ(p.extra, r.extra);
    EXPECT_EQ(p.currentTime, kNow);
    EXPECT_EQ(p.saveAtOnce, r.firstRun || !r.saved);
  }
}

TEST(NotificationPlanner, ADurationBelowOneHourSchedulesNothing) {
  for (int duration : {0, -48}) {
    // With a duration of 48 the same saved time gives Ahead, so the refusal comes from the
    // duration alone.
    NotificationPlan p = game::planNotifications({false, in(100), kNow, duration, 1});
    EXPECT_EQ(p.kind, Kind::Refused);
    EXPECT_FALSE(p.posts());
  }
  EXPECT_EQ(game::planNotifications({false, in(100), kNow, 1, 1}).kind, Kind::Ahead) << "one hour is enough";
}

TEST(NotificationPlanner, RoundsHalvesToTheEvenNeighbour) {
  // Rounding halves away from zero would give 101, -3 and 1 for 100.5, -2.5 and 0.5.
  const std::pair<double, long long> cases[] = {{100.5, 100}, {101.5, 102}, {100.49, 100}, {-2.5, -2}, {0.5, 0}};
  for (auto [v, want] : cases) EXPECT_EQ(game::roundHalfEven(v), want) << v;
}

}  // namespace
