/*
 * Converts between a count of seconds and calendar fields, and writes and reads the two text
 * forms. Formatting splits the seconds into fields; parsing walks the text with one shared
 * position, then builds the moment through the same range checks as any other date. The calendar
 * arithmetic counts years from March, so the leap day falls at the end of a year, and groups them
 * in eras of 400 years, which are 146097 days each.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace eng {
namespace {

constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kWeekdays = {"Thursday", "Friday",  "Saturday", "Sunday",
                                                  "Monday",   "Tuesday", "Wednesday"};  // from 1970-01-01
constexpr std::int64_t kDay = 86400;
// The invariant forms carry four-digit years.
constexpr std::int64_t kFirst = -62135596800;  // 0001-01-01 00:00:00
constexpr std::int64_t kLast = 253402300799;   // 9999-12-31 23:59:59

// Days since the epoch of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February belong to the year before, as the counted year starts in March.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March; the 153 / 5 step reproduces the pattern of 31 and 30 day months. 1 January
  // gives (153 * 10 + 2) / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day number of 1970-01-01 in this count: era 4 gives 584388, and year 369 with
  // day 306 gives 135080, which together make 719468 and so a result of 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month, day, hour, minute, second, weekday;
};

Civil civilFrom(std::int64_t seconds) {
  // Rounds down for moments before the epoch too, so the rest is never negative: -1 second gives
  // day -1 and rest 86399, which is 23:59:59.
  std::int64_t days = seconds >= 0 ? seconds / kDay : -((-seconds + kDay - 1) / kDay);
  std::int64_t rest = seconds - days * kDay;
  Civil c{};
  // The remainder of a negative day is negative, so 7 is added before the second modulo: day -1
  // gives 6, Wednesday.
  c.weekday = static_cast<unsigned>(((days % 7) + 7) % 7);
  c.hour = static_cast<unsigned>(rest / 3600);
  c.minute = static_cast<unsigned>(rest / 60 % 60);
  c.second = static_cast<unsigned>(rest % 60);
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(days - era * 146097);
  // Takes out the leap days before dividing by 365. The last day of an era, 146096, becomes 145999
  // and gives year 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March as 0: day 306 gives 10, which becomes January below, with day 1.
  const unsigned mp = (5 * doy + 2) / 153;
  c.day = doy - (153 * mp + 2) / 5 + 1;
  c.month = mp < 10 ? mp + 3 : mp - 9;
  // January and February go back to the following calendar year.
  c.year = static_cast<std::int64_t>(yoe) + era * 400 + (c.month <= 2);
  return c;
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Reads exactly `width` digits (or 1..width when `width` is negative) at `at`.
bool digits(const std::string& s, std::size_t& at, int width, int& out) {
  const bool exact = width > 0;
  const std::size_t most = static_cast<std::size_t>(exact ? width : -width);
  std::size_t n = 0;
  out = 0;
  while (n < most && at + n < s.size() && s[at + n] >= '0' && s[at + n] <= '9') out = out * 10 + (s[at + n++] - '0');
  if (n == 0 || (exact && n != most)) return false;
  // The position moves only on success, while the output may already hold a partial number after a
  // failure.
  at += n;
  return true;
}

// Steps over the expected text, or leaves the position alone so the caller can try another. At the
// end of the text the comparison sees an empty piece and fails.
bool literal(const std::string& s, std::size_t& at, const std::string& what) {
  if (s.compare(at, what.size(), what) != 0) return false;
  at += what.size();
  return true;
}

// "HH:mm:ss" to the end of the text.
bool clockTime(const std::string& s, std::size_t at, int& h, int& mi, int& se) {
  return digits(s, at, 2, h) && literal(s, at, ":") && digits(s, at, 2, mi) && literal(s, at, ":") &&
         digits(s, at, 2, se) && at == s.size();
}

}  // namespace

std::optional<DateTime> DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second) {
  // The month is checked before daysIn uses it as an array index.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysIn(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  return DateTime{daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * kDay +
                  hour * 3600 + minute * 60 + second};
}

std::string DateTime::formatGeneral() const {
  // Clamping keeps the year within four digits, so the result stays readable by parseGeneral;
  // moments outside the range print as the nearest end.
  Civil c = civilFrom(std::clamp(seconds, kFirst, kLast));
  char out[40];
  std::snprintf(out, sizeof out, "%02u/%02u/%04lld %02u:%02u:%02u", c.month, c.day, static_cast<long long>(c.year),
                c.hour, c.minute, c.second);
  return out;
}

std::string DateTime::formatUniversalFull() const {
  Civil c = civilFrom(std::clamp(seconds, kFirst, kLast));
  char out[80];
  std::snprintf(out, sizeof out, "%s, %02u %s %04lld %02u:%02u:%02u", kWeekdays[c.weekday], c.day,
                kMonths[c.month - 1], static_cast<long long>(c.year), c.hour, c.minute, c.second);
  return out;
}

std::optional<DateTime> DateTime::parseGeneral(const std::string& s) {
  std::size_t at = 0;
  int mo = 0, d = 0, y = 0, h = 0, mi = 0, se = 0;
  if (!digits(s, at, 2, mo) || !literal(s, at, "/") || !digits(s, at, 2, d) || !literal(s, at, "/") ||
      !digits(s, at, 4, y) || !literal(s, at, " ") || !clockTime(s, at, h, mi, se))
    return std::nullopt;
  return fromCivil(y, mo, d, h, mi, se);
}

std::optional<DateTime> DateTime::parseUniversalFull(const std::string& s) {
  std::size_t at = 0;
  int weekday = -1;
  // A match moves the position past the name, so the loop must stop at the first one.
  for (int i = 0; i < 7 && weekday < 0; ++i)
    if (literal(s, at, kWeekdays[static_cast<std::size_t>(i)])) weekday = i;
  int d = 0, y = 0, h = 0, mi = 0, se = 0, mo = 0;
  if (weekday < 0 || !literal(s, at, ", ") || !digits(s, at, 2, d) || !literal(s, at, " ")) return std::nullopt;
  // No month name begins with another, so the order of tries does not matter.
  for (int i = 0; i < 12 && mo == 0; ++i)
    if (literal(s, at, kMonths[static_cast<std::size_t>(i)])) mo = i + 1;
  if (mo == 0 || !literal(s, at, " ") || !digits(s, at, 4, y) || !literal(s, at, " ") || !clockTime(s, at, h, mi, se))
    return std::nullopt;
  // Field widths alone would let 31 April through; this rejects it.
  std::optional<DateTime> t = fromCivil(y, mo, d, h, mi, se);
  // The weekday must be the date's own: a text that disagrees with itself is not read.
  if (!t || civilFrom(t->seconds).weekday != static_cast<unsigned>(weekday)) return std::nullopt;
  return t;
}

}  // namespace eng
