// Scene and template files, loaded into a live world and played for a few frames.
#include "engine/core/BuildList.h"
#include "fuzz/targets/FuzzScratch.h"
#include "fuzz/targets/FuzzTargets.h"
#include "fuzz/targets/FuzzWorld.h"

namespace fuzz {
namespace {

const char* const kSceneName = "FuzzInput";
const char* const kTemplateName = "fuzz_input";

}  // namespace

int fuzzScene(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  FuzzScratch::write(FuzzScratch::content() + "/scenes/" + kSceneName + ".json", data, size);
  auto world = makeFuzzWorld();
  // The real build list stays, so a scene that loads another by name finds it.
  std::vector<std::string> names = world->buildList().names();
  names.push_back(kSceneName);
  world->setBuildList(eng::BuildList(names));
  if (world->loadSceneNow(kSceneName)) runFuzzFrames(*world);
  return 0;
}

int fuzzTemplate(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  FuzzScratch::write(FuzzScratch::content() + "/templates/" + kTemplateName + ".json", data, size);
  auto world = makeFuzzWorld();
  if (world->instantiate(kTemplateName, eng::Vec3(0, 10, 0), eng::kIdentity)) runFuzzFrames(*world);
  return 0;
}

}  // namespace fuzz
