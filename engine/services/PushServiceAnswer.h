#pragma once
// Reads a push service's answer to a posted notification: taken only on a 2xx status with a
// JSON object that names a non-empty "id" and carries no errors ("errors" absent, or empty).
// Anything else is a failure whose body says why, in the service's own words where it gave any.
#include <string>

#include "engine/services/PushTypes.h"

namespace eng {

struct PushServiceAnswer {
  bool taken = false;
  PushResponse response;
};

PushServiceAnswer readPushServiceAnswer(long status, const std::string& body);

}  // namespace eng
