/*
 * Lets an environment variable replace the base address of the remote configuration. A value is
 * checked completely before anything is stored, so a refused one leaves both the base address and
 * the reachability host as they were.
 */
#include "app/ConfigAddress.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/net/WebAddress.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/ConfigValues.h"

namespace app {

std::optional<std::string> configBaseFrom(const std::string& value, std::string& error) {
  std::string base = value;
  if (!base.empty() && base.back() != '/') base += '/';
  // The same test a click link passes, so the address is whole, https and fits in a link.
  std::optional<std::string> link = game::config::clickLink(base);
  if (base.empty() || !link || eng::WebAddress::schemeOf(base) != "https" || !eng::WebAddress::hostOf(base)) {
    error = "an https address of the folder holding allcomman.xml is needed";
    return std::nullopt;
  }
  // File names are added after the base, so with "folder?x=1/" they would land in the query.
  if (base.find_first_of("?#") != std::string::npos) {
    error = "the address names a folder: no query or fragment";
    return std::nullopt;
  }
  return base;
}

void applyConfigAddress() {
  const char* value = std::getenv(kConfigUrlVariable);
  if (!value) return;
  std::string error;
  std::optional<std::string> base = configBaseFrom(value, error);
  if (!base) {
    eng::Log::errorf(kConfigUrlVariable, "=\"", game::config::forLog(value), "\" refused (", error,
                     "): the shipped configuration is read");
    return;
  }
  game::AdManager::ConfigBaseAddress = *base;
  // configBaseFrom accepts only an address with a host, so the optional holds a value here.
  eng::Device::setReachabilityHost(*eng::WebAddress::hostOf(*base));
  eng::Log::infof("configuration from ", *base);
}

}  // namespace app
