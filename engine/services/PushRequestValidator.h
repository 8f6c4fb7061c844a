#pragma once
// Checks a posted notification request as a push service would before it takes it: addressed
// to exactly one player, this device's own; a non-empty "contents.en"; "data", when present,
// an object whose "coins" (when present) is a string; a "send_after" that parses (the
// invariant full universal form, "Thursday, 24 December 2026 14:00:00", in UTC).
#include <optional>
#include <string>
#include <vector>

#include "engine/services/PushReminder.h"
#include "engine/services/PushTypes.h"

namespace eng {

struct PushValidation {
  std::vector<std::string> errors;  // empty when taken
  PushReminder reminder;            // pending, due at "send_after"; meaningful when taken
  bool ok() const { return errors.empty(); }
};

PushValidation validatePushRequest(const nlohmann::json& request, const std::string& ownPlayerId);

}  // namespace eng
