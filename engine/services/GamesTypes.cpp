/*
 * Finds a catalogue entry by exact id, the first match winning; an unknown id gives null. The
 * pointer leads into the catalogue's own vector, so replacing or growing that vector can leave it
 * dangling.
 */
#include "engine/services/GamesTypes.h"

#include <algorithm>

namespace eng {

namespace {

const GamesEntry* findEntry(const std::vector<GamesEntry>& entries, const std::string& id) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const GamesEntry& e) { return e.id == id; });
  return it == entries.end() ? nullptr : &*it;
}

}  // namespace

const GamesEntry* GamesCatalogue::achievement(const std::string& id) const { return findEntry(achievements, id); }
const GamesEntry* GamesCatalogue::leaderboard(const std::string& id) const { return findEntry(leaderboards, id); }

}  // namespace eng
