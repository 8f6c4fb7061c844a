/*
 * Sorts a start-up into its case by elimination: an unusable duration, a first run and an
 * unreadable time leave early, then the gap in hours decides. The plan is passed by value through
 * the helpers, so the hours already worked out stay in it.
 */
#include "game/push/NotificationPlanner.h"

#include <algorithm>
#include <cmath>

namespace game {

// nearbyint follows the current rounding mode, so halves go to even only while the default mode is
// set.
long long roundHalfEven(double v) { return std::llrint(std::nearbyint(v)); }

namespace {

NotificationPlan fromNow(NotificationPlan p, const NotificationPlanInput& in, NotificationPlan::Kind kind) {
  p.kind = kind;
  p.count = in.total;
  p.lasttime = in.now;
  p.currentTime = in.now;
  return p;
}

NotificationPlan ahead(NotificationPlan p, const NotificationPlanInput& in) {
  // With a duration of 48, a total of 3 and 60 hours left, m is 12, extra is 36 and n is (144 -
  // 60) / 48 = 1; lasttime is then 48 * 2 - 36 = 60 hours from now, on the saved time.
  const long long r = roundHalfEven(p.hours);
  const long long m = r % in.duration;
  p.extra = m != 0 ? static_cast<int>(in.duration - m) : 0;
  const long long whole = static_cast<long long>(std::trunc(p.hours));
  const long long n = (static_cast<long long>(in.duration) * in.total - whole) / in.duration;
  p.kind = NotificationPlan::Kind::Ahead;
  // A saved time beyond the whole schedule makes n negative: 240 hours give (144 - 240) / 48 = -2,
  // held at 0.
  p.count = static_cast<int>(std::clamp<long long>(n, 0, in.total));
  p.lasttime = in.now.plusSeconds((static_cast<long long>(in.duration) * (in.total - p.count) - p.extra) *
                                  eng::DateTime::kHour);
  return p;
}

}  // namespace

NotificationPlan planNotifications(const NotificationPlanInput& in) {
  NotificationPlan p;
  p.currentTime = in.now;
  p.lasttime = in.now;
  // Must come first, since the steps below divide by the duration.
  if (in.duration < 1) {
    p.kind = NotificationPlan::Kind::Refused;
    return p;
  }
  if (in.firstRun) {
    p = fromNow(p, in, NotificationPlan::Kind::FirstRun);
    p.saveAtOnce = true;
    return p;
  }
  if (!in.saved) {
    // A time that cannot be read would stop the scheduling for good: it counts as due, and the
    // time is written again at once.
    p = fromNow(p, in, NotificationPlan::Kind::Due);
    p.saveAtOnce = true;
    return p;
  }
  p.hours = static_cast<double>(in.saved->seconds - in.now.seconds) / eng::DateTime::kHour;
  p.lasttime = *in.saved;
  // A gap of exactly one period is not ahead: 48 of 48 hours stays pending.
  if (p.hours / in.duration > 1) return ahead(p, in);
  if (p.hours <= 0) return fromNow(p, in, NotificationPlan::Kind::Due);
  p.kind = NotificationPlan::Kind::Pending;
  return p;
}

}  // namespace game
