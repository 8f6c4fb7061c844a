/*
 * Checks the network interfaces first, then answers from a cached name lookup that runs through
 * std::async. Each call to current() with a host collects a finished lookup, starts another when
 * the answer is missing or old, and returns the latest known result. The mutex guards the cache
 * and the pending lookup.
 */
#include "engine/device/ReachabilityProbe.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>

namespace eng {

ReachabilityProbe::~ReachabilityProbe() {
  if (pending_.valid()) pending_.wait();
}

bool ReachabilityProbe::interfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    // An interface may have no address, and ifa_addr is then null.
    if (!i->ifa_addr) continue;
    int family = i->ifa_addr->sa_family;
    unsigned flags = i->ifa_flags;
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
         !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

bool ReachabilityProbe::resolves(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (found) freeaddrinfo(found);
  return rc == 0;
}

// Takes a finished lookup's answer, if there is one.
void ReachabilityProbe::collect() {
  if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return;
  resolved_ = pending_.get();
  resolvedAt_ = std::chrono::steady_clock::now();
}

NetworkReachability ReachabilityProbe::current(const std::string& host) {
  if (!interfaceUp()) return NetworkReachability::None;
  if (host.empty()) return NetworkReachability::LocalNetwork;
  std::lock_guard<std::mutex> lock(mutex_);
  if (host != host_) {
    // The old host's lookup must end first, so its answer is never taken for the new host's.
    if (pending_.valid()) pending_.wait();
    pending_ = {};
    host_ = host;
    resolved_.reset();
  }
  collect();
  const auto now = std::chrono::steady_clock::now();
  bool stale = !resolved_ || now - resolvedAt_ > kFreshFor;
  // An answer 11 seconds old starts a lookup here but is still returned below.
  if (stale && !pending_.valid()) pending_ = std::async(std::launch::async, resolves, host);
  // Without an answer stale was true, so pending_ is valid here. A lookup slower than kFirstWait
  // reads as None for now.
  if (!resolved_ && pending_.wait_for(kFirstWait) == std::future_status::ready) collect();
  return resolved_.value_or(false) ? NetworkReachability::LocalNetwork : NetworkReachability::None;
}

}  // namespace eng
