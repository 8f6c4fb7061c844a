#pragma once
namespace eng {

// How the device reaches the internet, as phone platforms report it.
enum class NetworkReachability { None, MobileData, LocalNetwork };

const char* reachabilityName(NetworkReachability r);  // "none", "mobile", "local"

}  // namespace eng
