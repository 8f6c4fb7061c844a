#pragma once
// The desktop's answer to "is the internet reachable": a network interface other than
// loopback is up and, when a host is named, that host resolves. Name lookups can take
// seconds, so they run on a worker thread; answers are kept for a while and refreshed
// in the background, and only the very first question waits (briefly) for one.
#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <string>

#include "engine/device/NetworkReachability.h"

namespace eng {

class ReachabilityProbe {
 public:
  static constexpr std::chrono::seconds kFreshFor{10};
  static constexpr std::chrono::milliseconds kFirstWait{500};

  ~ReachabilityProbe();
  NetworkReachability current(const std::string& host);

  static bool interfaceUp();
  static bool resolves(const std::string& host);

 private:
  void collect();

  std::mutex mutex_;
  std::string host_;
  std::future<bool> pending_;
  std::optional<bool> resolved_;
  std::chrono::steady_clock::time_point resolvedAt_{};
};

}  // namespace eng
