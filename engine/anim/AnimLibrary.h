#pragma once
// The process-wide cache of parsed controllers and clips, by file: many objects share one
// controller, and many controllers share clips. A file changed on disk since it was read (or a
// clip file a cached controller uses) is read again on the next request.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/anim/AnimClip.h"
#include "engine/anim/AnimController.h"

namespace eng {

class AnimLibrary {
 public:
  // `path` is relative to `contentDir`. Throws LoadError naming the file and the fault.
  static std::shared_ptr<const AnimController> controller(const std::string& contentDir,
                                                          const std::string& path);
  static std::shared_ptr<const AnimClip> clip(const std::string& contentDir,
                                              const std::string& path);
  static void clear();
  static std::size_t cachedFiles();
};

}  // namespace eng
