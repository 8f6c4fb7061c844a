#include "fuzz/targets/ReplayCourse.h"

#include <vector>

#include "engine/core/BuildList.h"
#include "fuzz/targets/FuzzScratch.h"
#include "fuzz/targets/FuzzWorld.h"

namespace fuzz {
namespace {

const char* const kCourse = "Replaycourse";

}  // namespace

std::unique_ptr<eng::World> loadReplayCourse() {
  // The course, flyer and HUD files never change between inputs: parsed once per process.
  static const auto files =
      std::make_shared<eng::SceneFileCache>(eng::SceneFileCache::Keep::Everything);
  auto world = makeFuzzWorld(files);
  // The real build list stays, so the HUD's home and next buttons still find their scenes.
  std::vector<std::string> names = world->buildList().names();
  names.push_back(kCourse);
  world->setBuildList(eng::BuildList(names));
  if (!world->loadSceneNow(kCourse)) return nullptr;
  return world;
}

}  // namespace fuzz
