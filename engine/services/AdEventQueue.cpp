/*
 * Holds posted callbacks in one unsorted list and orders them only when they are delivered.
 */
#include "engine/services/AdEventQueue.h"

#include <algorithm>

namespace eng {

void AdEventQueue::post(double dueRealTime, long long postedFrame, std::function<void()> fn) {
  pending_.push_back({dueRealTime, postedFrame, nextSeq_++, std::move(fn)});
}

void AdEventQueue::deliver(double realTime, long long frame) {
  std::vector<Pending> due, waiting;
  for (Pending& p : pending_)
    (p.frame < frame && p.due <= realTime + 1e-9 ? due : waiting).push_back(std::move(p));
  // The waiting list is put back before any callback runs, so a callback can post without
  // disturbing the loop below.
  pending_ = std::move(waiting);
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (Pending& p : due) p.fn();
}

}  // namespace eng
