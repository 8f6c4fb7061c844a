#pragma once
// Callbacks of the simulated ad networks waiting for their moment: each runs on the main
// thread once the real-time clock has reached its due time, and never in the frame that
// posted it, so an event never arrives inside the call that caused it.
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class AdEventQueue {
 public:
  void post(double dueRealTime, long long postedFrame, std::function<void()> fn);
  // Runs, in due order (then posting order), every callback due by `realTime` and posted
  // before `frame`. Callbacks posted meanwhile wait for a later call.
  void deliver(double realTime, long long frame);
  void clear() { pending_.clear(); }
  bool empty() const { return pending_.empty(); }

 private:
  struct Pending {
    double due;
    long long frame;
    std::uint64_t seq;
    std::function<void()> fn;
  };
  std::vector<Pending> pending_;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace eng
