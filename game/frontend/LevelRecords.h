#pragma once
// Each completed level's best stars and best time, kept in the options table beside the saved
// progress. A record only ever improves: more stars, or a shorter time. Stored values out of
// range are clamped or dropped (logged), never trusted into a crash.
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"

namespace game {

class LevelRecords {
 public:
  struct Record {
    int stars = 0;        // 1..3 once completed; 0: never completed
    int bestTimeMs = -1;  // milliseconds of counted play; -1: none kept
    bool completed() const { return stars > 0; }
  };

  static constexpr int kMaxStars = 3;

  static std::string starsKey(int level);  // "level<N>.bestStars"
  static std::string timeKey(int level);   // "level<N>.bestTime"

  static Record read(int level);
  // The writes that keep a completed run where it beats the record: `stars` earned (1..3)
  // in `seconds` of counted play. None when the record cannot be read now, so a record
  // that is there is never overwritten blind.
  static std::vector<eng::StoreWrite> improvements(int level, int stars, float seconds);
};

}  // namespace game
