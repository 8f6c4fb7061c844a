#pragma once
// The push settings of a run: the REST endpoint of a push service (--push-url, else
// WS_PUSH_URL; https only) in place of the local scheduler, and WS_PUSH_APP_ID, an app id that
// replaces the built-in ones of every game category. A value that is refused is logged and the
// defaults stay.
#include <optional>
#include <string>

#include "app/AppOptions.h"

namespace app {

inline constexpr const char* kPushAppIdVariable = "WS_PUSH_APP_ID";

// The endpoint a value names, or nullopt with `error` saying why it is refused.
std::optional<std::string> pushEndpointFrom(const std::string& value, std::string& error);
void applyPushSettings(const AppOptions& opts);

}  // namespace app
