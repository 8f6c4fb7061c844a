#pragma once
// What a world is built with. Everything one world chooses for itself lives here (or in a
// system the world owns), never in process-wide values, so two worlds in one process never see
// each other's choices.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/SceneFileCache.h"
#include "engine/core/WindowSettings.h"

namespace eng {

// The sound output: Auto opens the device when there is a window or an SDL audio driver is
// named, else stays silent; Silent never opens it; Device always tries (silent if that fails).
enum class AudioBackendChoice { Auto, Silent, Device };

struct WorldOptions {
  std::string contentDir = WS_CONTENT_DIR;
  std::uint64_t seed = 1;
  bool headless = true;       // no window: systems that draw stay out
  bool createSystems = true;  // build every registered system
  WindowSettings window;      // used only when not headless
  AudioBackendChoice audio = AudioBackendChoice::Auto;
  // Parsed files kept between loads; worlds made one after another may share one. Empty: the
  // world keeps its own (templates only).
  std::shared_ptr<SceneFileCache> sceneFiles;
};

}  // namespace eng
