#pragma once
// The scenes of the build, by position: content/build.json {"scenes": ["Start", "Menu", ...]};
// scene NAME lives in content/scenes/NAME.json.
#include <optional>
#include <string>
#include <vector>

namespace eng {

class BuildList {
 public:
  // Reads the list; a missing or malformed file gives an empty list and a logged error.
  static BuildList load(const std::string& contentDir);
  explicit BuildList(std::vector<std::string> names = {}) : names_(std::move(names)) {}

  int count() const { return static_cast<int>(names_.size()); }
  std::optional<int> indexOf(const std::string& name) const;
  std::optional<std::string> nameAt(int index) const;
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

}  // namespace eng
