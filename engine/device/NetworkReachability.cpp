/*
 * Maps each reachability value to a fixed word, with "?" for a value outside the enumeration.
 */
#include "engine/device/NetworkReachability.h"

namespace eng {

const char* reachabilityName(NetworkReachability r) {
  switch (r) {
    case NetworkReachability::None: return "none";
    case NetworkReachability::MobileData: return "mobile";
    case NetworkReachability::LocalNetwork: return "local";
  }
  return "?";
}

}  // namespace eng
