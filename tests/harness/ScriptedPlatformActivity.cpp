/*
 * Hands a recording activity to a world's platform services and lists the names of the calls it
 * has recorded.
 */
#include "harness/ScriptedPlatformActivity.h"

#include <memory>

namespace testing_support {

ScriptedPlatformActivity& ScriptedPlatformActivity::installIn(eng::World& world) {
  auto* services = world.system<eng::PlatformServices>();
  auto activity = std::make_unique<ScriptedPlatformActivity>(*services);
  // Taken before the move, which leaves the pointer empty; the reference is valid only while the
  // installed object lives.
  ScriptedPlatformActivity& out = *activity;
  services->install(std::move(activity));
  return out;
}

bool ScriptedPlatformActivity::callStatic(const std::string& method, const std::vector<std::string>& args) {
  calls.push_back({method, args});
  return true;
}

std::vector<std::string> ScriptedPlatformActivity::methods() const {
  std::vector<std::string> out;
  for (const Call& c : calls) out.push_back(c.method);
  return out;
}

}  // namespace testing_support
