/*
 * Checks that calendar dates turn into text and back in two fixed forms: month/day/year with a
 * 24-hour clock, and a long English form that starts with the weekday. A table of known moments is
 * run both ways, so writing and reading are each held to literal text and not merely to each
 * other. A second test feeds the readers near misses, which must give no value rather than a
 * guess.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"

namespace {

using eng::DateTime;

struct Form {
  int y, mo, d, h, mi, s;
  const char* general;
  const char* universal;
};

// Dates across leap days, the turn of a century, before the epoch and the last one written.
const Form kForms[] = {
    {2026, 12, 24, 14, 0, 0, "12/24/2026 14:00:00", "Thursday, 24 December 2026 14:00:00"},
    {2024, 2, 29, 23, 59, 59, "02/29/2024 23:59:59", "Thursday, 29 February 2024 23:59:59"},
    {2000, 3, 1, 0, 0, 1, "03/01/2000 00:00:01", "Wednesday, 01 March 2000 00:00:01"},
    {1969, 12, 31, 23, 0, 0, "12/31/1969 23:00:00", "Wednesday, 31 December 1969 23:00:00"},
    {1970, 1, 1, 0, 0, 0, "01/01/1970 00:00:00", "Thursday, 01 January 1970 00:00:00"},
    {9999, 12, 31, 23, 59, 59, "12/31/9999 23:59:59", "Friday, 31 December 9999 23:59:59"},
};

TEST(DateTimeForms, InvariantGeneralAndFullUniversalFormsWriteAndReadBack) {
  for (const Form& f : kForms) {
    SCOPED_TRACE(f.general);
    std::optional<DateTime> t = DateTime::fromCivil(f.y, f.mo, f.d, f.h, f.mi, f.s);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->formatGeneral(), f.general);
    EXPECT_EQ(t->formatUniversalFull(), f.universal);
    // The reader gives an optional, so a text that fails to read compares unequal to the date and
    // fails here.
    EXPECT_EQ(DateTime::parseGeneral(f.general), t);
    EXPECT_EQ(DateTime::parseUniversalFull(f.universal), t);
  }
  // Pins the scale of the count: seconds since the start of 1970, one day being 86400.
  EXPECT_EQ(DateTime::fromCivil(1970, 1, 2, 0, 0, 0)->seconds, 86400);
}

TEST(DateTimeForms, TextsOfOtherFormsOrImpossibleDatesDoNotRead) {
  // Covers impossible dates (2023 has no 29 February, hour 24 does not exist) as well as loose
  // spelling: spaces at either end, a short year, missing seconds.
  for (const char* text : {"", "24/12/2026 14:00:00", "12/24/2026 2:00:00 PM", "2026-12-24 14:00:00",
                           "02/30/2025 10:00:00", "02/29/2023 10:00:00", "12/24/2026 24:00:00",
                           "12/24/2026 14:00:00 ", " 12/24/2026 14:00:00", "12/24/26 14:00:00",
                           "12/24/2026 14:00", "13/01/2026 10:00:00", "00/10/2026 10:00:00"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(DateTime::parseGeneral(text));
  }
  // 24 December 2026 is a Thursday, so the first dated text is well formed but contradicts itself
  // and must be refused.
  for (const char* text : {"", "Friday, 24 December 2026 14:00:00", "Thursday, 24 Dec 2026 14:00:00",
                           "Thursday 24 December 2026 14:00:00", "Thursday, 24 December 2026 14:00:00Z",
                           "thursday, 24 December 2026 14:00:00", "Thursday, 4 December 2026 14:00:00"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(DateTime::parseUniversalFull(text));
  }
}

}  // namespace
