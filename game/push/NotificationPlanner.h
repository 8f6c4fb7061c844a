#pragma once
// The scheduling decision of one start-up, as a pure function of what was saved and the time
// now: how many reminders to post and from which due time the chain goes on. Times are local
// date-times; hours are fractional.
#include <optional>

#include "engine/core/DateTime.h"

namespace game {

struct NotificationPlanInput {
  bool firstRun = false;                // no "firstTime" key yet
  std::optional<eng::DateTime> saved;   // the saved due time; nullopt when absent or unreadable
  eng::DateTime now;                    // local
  int duration = 48;                    // hours between reminders
  int total = 1;                        // reminders kept pending
};

struct NotificationPlan {
  enum class Kind {
    FirstRun,  // the first scheduling: one chain from now, the time saved at once
    Ahead,     // the last reminder lies more than one period ahead: the chain goes on after it
    Due,       // the last reminder is due or past (or its time unknown): a chain from now
    Pending,   // a reminder is pending within the next period: nothing is posted
    Refused,   // a duration below one hour: nothing is scheduled
  };
  Kind kind = Kind::Pending;
  int count = 0;           // the count the chain is started with; every chain posts at least one
  eng::DateTime lasttime;  // the due time the first new reminder follows by one period
  eng::DateTime currentTime;
  double hours = 0;        // saved - now, in fractional hours (0 when nothing was saved)
  int extra = 0;           // hours taken off to land on the pending chain (the Ahead case)
  bool saveAtOnce = false; // "NotificationTime" = lasttime before any post answers
  bool posts() const { return kind == Kind::FirstRun || kind == Kind::Ahead || kind == Kind::Due; }
};

NotificationPlan planNotifications(const NotificationPlanInput& in);

// Round to the nearest whole number, halves to the even neighbour (100.5 -> 100, 101.5 -> 102).
long long roundHalfEven(double v);

}  // namespace game
