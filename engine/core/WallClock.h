#pragma once
// The calendar clock: what a device's date and time say, apart from the world's frame clocks.
// Code that saves or compares dates asks one of these, so a test sets the date and moves it by
// exact amounts instead of reading the machine's.
#include <cstdint>
#include <memory>

#include "engine/core/DateTime.h"

namespace eng {

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual DateTime utcNow() const = 0;
  // Seconds to add to a UTC moment for the local time of the device at that moment.
  virtual std::int64_t localOffset(DateTime utc) const = 0;
  DateTime localNow() const {
    DateTime u = utcNow();
    return u.plusSeconds(localOffset(u));
  }
};

// The machine's clock and time zone.
class SystemWallClock final : public WallClock {
 public:
  DateTime utcNow() const override;
  std::int64_t localOffset(DateTime utc) const override;
};

// A clock that stands where it is put.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(DateTime start, std::int64_t offset = 0) : now_(start), offset_(offset) {}
  DateTime utcNow() const override { return now_; }
  std::int64_t localOffset(DateTime) const override { return offset_; }
  void set(DateTime t) { now_ = t; }
  void advance(std::int64_t seconds) { now_ = now_.plusSeconds(seconds); }

 private:
  DateTime now_;
  std::int64_t offset_;
};

}  // namespace eng
