/*
 * Blocks waiting threads on two flags that are never reset, so a late wait returns at once, and
 * abandonment outweighs an earlier opening.
 */
#include "harness/HttpGate.h"

namespace testing_support {

void HttpGate::open() {
  {
    std::lock_guard lock(mutex_);
    open_ = true;
  }
  changed_.notify_all();
}

void HttpGate::abandon() {
  {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
  }
  changed_.notify_all();
}

bool HttpGate::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return open_ || abandoned_; });
  return open_ && !abandoned_;
}

}  // namespace testing_support
