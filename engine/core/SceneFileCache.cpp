/*
 * Looks a path up, compares its whole stored text with the new one, and calls JsonReader only when
 * they differ or the path is not kept.
 */
#include "engine/core/SceneFileCache.h"

#include "engine/core/JsonReader.h"

namespace eng {

bool SceneFileCache::keeps(const std::string& relativePath) const {
  return keep_ == Keep::Everything || relativePath.rfind("templates/", 0) == 0;
}

std::shared_ptr<const nlohmann::json> SceneFileCache::parse(const std::string& relativePath,
                                                            std::string text) {
  if (!keeps(relativePath))
    return std::make_shared<const nlohmann::json>(JsonReader::parse(text));
  auto found = entries_.find(relativePath);
  if (found != entries_.end() && found->second.text == text) return found->second.json;
  auto json = std::make_shared<const nlohmann::json>(JsonReader::parse(text));
  // Reached only after a successful parse, so a throw leaves the older entry in place.
  entries_[relativePath] = Entry{std::move(text), json};
  return json;
}

}  // namespace eng
