#pragma once
// Parsed scene and template files kept by path and handed out again while the file holds the
// same bytes: every level instantiates the HUD and flyer templates, and parsing them again is
// most of a level's load. A changed file is parsed anew, so edits between loads are seen.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace eng {

class SceneFileCache {
 public:
  // Which files are kept: templates only (scenes are big and loaded once per visit), or every
  // file (worlds made one after another over the same few files).
  enum class Keep { Templates, Everything };

  explicit SceneFileCache(Keep keep = Keep::Templates) : keep_(keep) {}

  // The file at `relativePath` (under the content folder) parsed from `text`, its current
  // bytes: the kept parse when the bytes are the same. Throws LoadError as JsonReader does.
  std::shared_ptr<const nlohmann::json> parse(const std::string& relativePath, std::string text);

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<const nlohmann::json> json;
  };
  bool keeps(const std::string& relativePath) const;

  Keep keep_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace eng
