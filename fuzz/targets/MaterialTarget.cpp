// Material files, read as a scene's renderer asks for them by name.
#include "engine/render/MaterialLibrary.h"
#include "fuzz/targets/FuzzScratch.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz {

int fuzzMaterial(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  FuzzScratch::write(FuzzScratch::content() + "/materials/fuzz_input.json", data, size);
  eng::MaterialLibrary library(FuzzScratch::content());
  eng::MaterialPtr m = library.get("fuzz_input");
  if (!m) return 0;
  // What drawing reads back: a renderer's own copy, the main texture and its placement.
  eng::MaterialPtr copy = m->clone("copy");
  (void)copy->texture();
  (void)copy->textureOffset();
  (void)copy->textureScale();
  (void)copy->color();
  return 0;
}

}  // namespace fuzz
