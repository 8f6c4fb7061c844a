#pragma once
// Where the game fetches its remote configuration: the files shipped under content/ads2018/
// (a file address) unless WS_CONFIG_URL names the https folder of a real deployment.
#include <optional>
#include <string>

namespace app {

inline constexpr const char* kConfigUrlVariable = "WS_CONFIG_URL";

// The base address a WS_CONFIG_URL value gives (with a closing "/"), or nullopt with `error`
// saying why it is refused.
std::optional<std::string> configBaseFrom(const std::string& value, std::string& error);
// Reads WS_CONFIG_URL at start-up: a valid value becomes the configuration base, and its host
// the one reachability asks about; a refused one is logged and the shipped files stay.
void applyConfigAddress();

}  // namespace app
