/*
 * Each search moves at least one entry on, then wraps past the end and skips zeros. From index 0
 * in {1, 0, 2} with a zeroed counter it passes the 0 and stops at index 2, counter 2.
 */
#include "game/promotion/AdRotation.h"

namespace game {

void AdRotation::searchNext(const std::vector<int>& list, int& index, int& checkCount) {
  const int count = static_cast<int>(list.size());
  if (count == 0) {
    index = -1;
    return;
  }
  if (index < -1 || index >= count) index = -1;  // a stale index starts again from the top
  do {
    ++checkCount;
    if (++index >= count) index = 0;
  } while (list[index] == 0 && checkCount < kMaxSearchSteps);
}

bool AdRotation::inBounds(const std::vector<int>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size());
}

int AdRotation::entryAt(const std::vector<int>& list, int index) {
  return inBounds(list, index) ? list[index] : 0;
}

}  // namespace game
