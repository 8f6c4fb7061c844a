#pragma once
// A pause inside the stand-in server that the test releases: a scripted answer waits on it
// (before its head, or part-way through its body) until the test opens it or the server stops.
#include <condition_variable>
#include <mutex>

namespace testing_support {

class HttpGate {
 public:
  void open();
  // True once opened; false when the server stopped first.
  bool wait();
  void abandon();  // the server stops: every waiter gives up

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  bool abandoned_ = false;
};

}  // namespace testing_support
