/*
 * Reads the scene list from JSON and translates between a scene's name and its position. Both
 * lookups answer nullopt when there is no match, so callers need no sentinel value.
 */
#include "engine/core/BuildList.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace eng {

BuildList BuildList::load(const std::string& contentDir) {
  std::string file = contentDir + "/build.json";
  std::ifstream in(file);
  if (!in) {
    Log::errorf("build list ", file, " cannot be read");
    return BuildList{};
  }
  try {
    auto j = JsonReader::parse(in);
    // A missing key or an entry that is not a string throws here, and the catch below turns that
    // into an empty list.
    return BuildList{j.at("scenes").get<std::vector<std::string>>()};
  } catch (const std::exception& e) {
    Log::errorf("build list ", file, " is malformed: ", e.what());
    return BuildList{};
  }
}

std::optional<int> BuildList::indexOf(const std::string& name) const {
  // With duplicate names, the first position wins.
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<std::string> BuildList::nameAt(int index) const {
  if (index < 0 || index >= count()) return std::nullopt;
  return names_[static_cast<size_t>(index)];
}

}  // namespace eng
