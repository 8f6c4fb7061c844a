/*
 * Logs why a reading stopped and returns false in both cases, so that take and takeFrom can pass
 * the result straight on to their caller.
 */
#include "game/promotion/ConfigReading.h"

#include "engine/core/Log.h"
#include "game/promotion/ConfigValues.h"

namespace game {
namespace {

constexpr std::size_t kLoggedValue = 200;  // characters of a refused value shown in the log

}  // namespace

bool ConfigReading::missing(const char* element, const char* attribute) {
  // A null attribute means that the child element itself was not found.
  if (attribute)
    eng::Log::errorf("---------- ", file_, " reading stopped: ", element, " has no ", attribute);
  else
    eng::Log::errorf("---------- ", file_, " reading stopped: no element ", element, " in ",
                     root_ ? root_.name() : std::string("the document"));
  return false;
}

bool ConfigReading::unreadable(const std::string& element, const std::string& attribute,
                               const std::string& text) {
  // The cut is made before escaping: a value of 250 bytes logs its first 200, then "...".
  const bool cut = text.size() > kLoggedValue;
  eng::Log::errorf("---------- ", file_, " reading stopped: ", element, " ", attribute, "=\"",
                   config::forLog(std::string_view(text).substr(0, kLoggedValue)), cut ? "..." : "",
                   "\" does not read");
  return false;
}

}  // namespace game
