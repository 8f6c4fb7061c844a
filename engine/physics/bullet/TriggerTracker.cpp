/*
 * Packs each pair into one 64-bit key, so sorting and comparing work on plain integers. Pairs
 * gather in current_, and finish() merges it with previous_. It then swaps the two, so begin()
 * must clear the stale list before the next step's add().
 */
#include "engine/physics/bullet/TriggerTracker.h"

#include <algorithm>

namespace eng {

std::uint64_t TriggerTracker::key(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  // The smaller id goes in the high half: (7, 3) and (3, 7) both give 3 << 32 | 7.
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

TriggerTracker::Event TriggerTracker::event(std::uint64_t key, bool enter) {
  return {static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key & 0xffffffffu),
          enter};
}

void TriggerTracker::add(std::uint32_t a, std::uint32_t b) {
  if (a != b) current_.push_back(key(a, b));
}

const std::vector<TriggerTracker::Event>& TriggerTracker::finish() {
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
  events_.clear();
  auto p = previous_.begin(), c = current_.begin();
  std::vector<Event> enters;
  while (p != previous_.end() || c != current_.end()) {
    if (c == current_.end() || (p != previous_.end() && *p < *c)) {
      events_.push_back(event(*p++, false));
    } else if (p == previous_.end() || *c < *p) {
      enters.push_back(event(*c++, true));
    } else {
      ++p;
      ++c;
    }
  }
  events_.insert(events_.end(), enters.begin(), enters.end());
  previous_.swap(current_);
  return events_;
}

void TriggerTracker::forget(std::uint32_t id) {
  // With the key gone from the last step's list, finish() has no exit to report; a pair added
  // again counts as an enter.
  std::erase_if(previous_, [id](std::uint64_t k) {
    return static_cast<std::uint32_t>(k >> 32) == id || static_cast<std::uint32_t>(k) == id;
  });
}

}  // namespace eng
