/*
 * Keeps one journal list shared by all callers and registers Probe's fields and operations under
 * names.
 */
#include "harness/Probe.h"

namespace testing_support {

std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

void Probe::Ping() {
  ++pings;
  note("ping");
  // Each ping schedules the next through the registered name; a negative delay ends the chain.
  if (rearmDelay >= 0) invoke("Ping", rearmDelay);
}

void Probe::PingWith(int value) {
  intArg = value;
  note("ping" + std::to_string(value));
}

WS_REGISTER(Probe) {
  t.field("label", &Probe::label)
      .field("rearmDelay", &Probe::rearmDelay)
      .field("other", &Probe::other)
      .field("others", &Probe::others)
      .field("numbers", &Probe::numbers)
      .op("Ping", &Probe::Ping)
      .op("PingWith", &Probe::PingWith);
}

}  // namespace testing_support
