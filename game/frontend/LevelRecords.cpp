/*
 * Keeps two independent values per level, stars and time, and turns a finished run into the store
 * writes that improve them. Nothing is written here: improvements() only returns the list, which
 * the caller has to commit. Both reading and comparing go through readKept, so what is displayed
 * and what a run must beat follow the same clamping.
 */
#include "game/frontend/LevelRecords.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/frontend/PlayerOptions.h"

namespace game {
namespace {

constexpr double kMsPerSecond = 1000;

// A stored record value: found within lo..hi (clamped into it, logged), or `none`. `replaceable`
// is false only when the store could not be read: a value of the wrong kind is junk to replace.
int readKept(const std::string& key, int lo, int hi, int none, bool& replaceable) {
  const auto read = eng::Store::current().readInt(PlayerOptions::table(), key, none);
  replaceable = !read.failed();
  if (read.state == eng::ReadState::WrongKind)
    eng::Log::errorf("records: \"", key, "\" holds ", read.stored, ", not a number: no record is shown");
  if (!read.found()) return none;
  // The clamped value is also the one compared: stored stars of 7 count as 3, which no run can
  // beat, so the 7 stays in the store.
  const int kept = std::clamp(read.value, lo, hi);
  if (kept != read.value)
    eng::Log::errorf("records: \"", key, "\" holds ", read.value, ", outside ", lo, "..", hi, ": ", kept, " is used");
  return kept;
}

int toMs(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return 0;
  return static_cast<int>(std::min<double>(std::lround(seconds * kMsPerSecond), INT_MAX));
}

}  // namespace

std::string LevelRecords::starsKey(int level) { return "level" + std::to_string(level) + ".bestStars"; }
std::string LevelRecords::timeKey(int level) { return "level" + std::to_string(level) + ".bestTime"; }

LevelRecords::Record LevelRecords::read(int level) {
  bool unused = true;
  Record r;
  r.stars = readKept(starsKey(level), 0, kMaxStars, 0, unused);
  r.bestTimeMs = readKept(timeKey(level), 0, INT_MAX, -1, unused);
  return r;
}

std::vector<eng::StoreWrite> LevelRecords::improvements(int level, int stars, float seconds) {
  bool starsKnown = true, timeKnown = true;
  const int oldStars = readKept(starsKey(level), 0, kMaxStars, 0, starsKnown);
  const int oldTime = readKept(timeKey(level), 0, INT_MAX, -1, timeKnown);
  std::vector<eng::StoreWrite> writes;
  // At least one star is earned, so a first completion beats the stored 0 and marks the level
  // completed.
  const int earned = std::clamp(stars, 1, kMaxStars);
  const int ms = toMs(seconds);
  if (starsKnown && earned > oldStars) writes.push_back({starsKey(level), earned, PlayerOptions::table()});
  // A negative old time means none is kept, so this run's time is taken; otherwise 61200 ms
  // replaces 65000 ms, while an equal time writes nothing.
  if (timeKnown && (oldTime < 0 || ms < oldTime)) writes.push_back({timeKey(level), ms, PlayerOptions::table()});
  return writes;
}

}  // namespace game
