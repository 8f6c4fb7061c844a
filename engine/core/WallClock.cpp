/*
 * Reads the machine's clock as whole UTC seconds since the epoch, and asks the C library how far
 * local time is from UTC.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <ctime>

namespace eng {

DateTime SystemWallClock::utcNow() const {
  using namespace std::chrono;
  return {duration_cast<seconds>(system_clock::now().time_since_epoch()).count()};
}

std::int64_t SystemWallClock::localOffset(DateTime utc) const {
  std::time_t t = static_cast<std::time_t>(utc.seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

}  // namespace eng
