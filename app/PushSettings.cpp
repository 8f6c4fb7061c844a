/*
 * Applies the push endpoint and app id to process-wide settings, each checked before it is stored.
 * The two are independent: a refused endpoint does not keep a good app id from being applied.
 */
#include "app/PushSettings.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/net/WebAddress.h"
#include "engine/services/PushServices.h"
#include "game/promotion/ConfigValues.h"
#include "game/push/PushAppIds.h"

namespace app {

std::optional<std::string> pushEndpointFrom(const std::string& value, std::string& error) {
  if (eng::WebAddress::schemeOf(value) != "https" || !eng::WebAddress::hostOf(value)) {
    error = "an https address of the push service's notifications endpoint is needed";
    return std::nullopt;
  }
  return value;
}

namespace {

void applyEndpoint(const AppOptions& opts) {
  const char* env = std::getenv(eng::PushServices::kEndpointVariable);
  // The option wins over the variable, and an empty value from either leaves everything unchanged.
  const std::string value = !opts.pushUrl.empty() ? opts.pushUrl : env ? env : "";
  if (value.empty()) return;
  std::string error;
  std::optional<std::string> endpoint = pushEndpointFrom(value, error);
  // The local scheduler stays unless the named endpoint is usable: an empty override alone
  // would let the environment's refused value through.
  if (!endpoint) {
    eng::Log::errorf("push endpoint \"", game::config::forLog(value), "\" refused (", error,
                     "): reminders stay with the local scheduler");
    // The variable goes even when the refused value came from --push-url, so a mistyped option
    // does not fall back to the environment's endpoint.
    unsetenv(eng::PushServices::kEndpointVariable);
    return;
  }
  eng::PushServices::endpointOverride = *endpoint;
  eng::Log::infof("push: reminders are posted to ", *endpoint);
}

void applyAppId() {
  const char* id = std::getenv(kPushAppIdVariable);
  if (!id) return;
  if (!game::PushAppIds::wellFormed(id)) {
    eng::Log::errorf(kPushAppIdVariable, "=\"", game::config::forLog(id),
                     "\" refused (36 characters, 8-4-4-4-12 hexadecimal): the built-in push app ids stay");
    return;
  }
  // Reached only by a well-formed id; the variable being absent leaves the override untouched.
  game::PushAppIds::Override = id;
}

}  // namespace

void applyPushSettings(const AppOptions& opts) {
  applyEndpoint(opts);
  applyAppId();
}

}  // namespace app
