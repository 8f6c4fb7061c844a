#pragma once
// The walk through a rotation list of network codes (0 none, 1..3 the ad networks). An index
// is only ever used inside the list: a remote file may shorten a list at any time.
#include <vector>

namespace game {

class AdRotation {
 public:
  static constexpr int kMaxSearchSteps = 3;  // one search looks at most this many entries ahead

  // Steps the index on (wrapping at the end) until it names a network or the check counter
  // reaches kMaxSearchSteps, so it may stop on a 0. Callers zero the counter first. An empty
  // list leaves the index at -1.
  static void searchNext(const std::vector<int>& list, int& index, int& checkCount);
  static bool inBounds(const std::vector<int>& list, int index);
  // The network code at the index; 0 outside the list.
  static int entryAt(const std::vector<int>& list, int index);
};

}  // namespace game
