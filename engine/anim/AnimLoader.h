#pragma once
// Reads controller and clip data (JSON) into their immutable forms. Bad data throws LoadError
// whose message names the file, then where in it (the state, transition, clip, part, key or
// event), then what is wrong and the offending name, in the same style as scene files. The data
// format is described in engine/anim/README.md.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimClip.h"
#include "engine/anim/AnimController.h"

namespace eng {

class AnimLoader {
 public:
  // `label` heads every message (the file's content path, or "inline" for data built in code);
  // clip files named by states are read from `contentDir` through the shared AnimLibrary.
  static std::shared_ptr<const AnimController> parseController(const nlohmann::json& j,
                                                               const std::string& label,
                                                               const std::string& contentDir);
  static std::shared_ptr<const AnimClip> parseClip(const nlohmann::json& j,
                                                   const std::string& label);
  // A JSON file under the content folder. Throws LoadError naming the file.
  static nlohmann::json readFile(const std::string& contentDir, const std::string& path);
  // Throws LoadError for a path that leaves the content folder.
  static void checkContentPath(const std::string& path);
};

}  // namespace eng
