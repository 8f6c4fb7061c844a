/*
 * Keeps the process-wide list of system factories sorted by order after each add; equal orders
 * stay in registration order.
 */
#include "engine/core/WorldSystem.h"

#include <algorithm>

namespace eng {

SystemRegistry& SystemRegistry::instance() {
  static SystemRegistry r;
  return r;
}

void SystemRegistry::add(SystemEntry e) {
  entries_.push_back(std::move(e));
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const SystemEntry& a, const SystemEntry& b) { return a.order < b.order; });
}

}  // namespace eng
