#pragma once
// A moment as whole seconds since 1970-01-01 00:00:00 UTC, and the two text forms of the
// invariant culture that reminders are saved and posted in. No locale is consulted, so a text
// written on one machine reads the same on any other.
//
//   general:         "12/24/2026 14:00:00"                  (month/day/year, 24-hour clock)
//   universal full:  "Thursday, 24 December 2026 14:00:00"
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct DateTime {
  std::int64_t seconds = 0;  // since the epoch; a local moment is shifted by its offset first

  static constexpr std::int64_t kHour = 3600;  // seconds

  // From a calendar date and clock time (month 1..12, day 1..31); nullopt when no such day.
  static std::optional<DateTime> fromCivil(int year, int month, int day, int hour, int minute, int second);

  std::string formatGeneral() const;
  std::string formatUniversalFull() const;
  // Exactly the forms above (years 1..9999); nullopt for anything else.
  static std::optional<DateTime> parseGeneral(const std::string& text);
  static std::optional<DateTime> parseUniversalFull(const std::string& text);

  DateTime plusSeconds(std::int64_t s) const { return {seconds + s}; }
  auto operator<=>(const DateTime&) const = default;
};

}  // namespace eng
