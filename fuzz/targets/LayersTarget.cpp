// The layer names table, read as a world reads it from its content folder.
#include "engine/core/LayerNames.h"
#include "fuzz/targets/FuzzScratch.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz {

int fuzzLayers(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  FuzzScratch::write(FuzzScratch::content() + "/" + eng::LayerNames::kFile, data, size);
  eng::LayerNames names = eng::LayerNames::load(FuzzScratch::content());
  for (const auto& [name, number] : names.entries()) (void)names.find(name);
  return 0;
}

}  // namespace fuzz
