#pragma once
// The names a content folder gives its physics layers: content/layers.json,
// {"layers": {"NAME": NUMBER, ...}} with numbers 0..31, so code and content name a layer by
// one table instead of each keeping its own number.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class LayerNames {
 public:
  static constexpr const char* kFile = "layers.json";  // in the content folder

  // Reads the table. A folder without the file names no layers; a malformed file names none
  // either, and says why in the log with the file and the entry.
  static LayerNames load(const std::string& contentDir);
  // Throws LoadError naming the entry: not an object of whole numbers 0..31 under "layers".
  static LayerNames parse(const nlohmann::json& file);

  std::optional<int> find(const std::string& name) const;
  const std::map<std::string, int>& entries() const { return layers_; }

 private:
  std::map<std::string, int> layers_;
};

}  // namespace eng
