// Picture files under a .png name, read as textures and height maps read them: as RGBA
// pictures, and as the 16-bit grey height maps terrains take their heights from.
#include "engine/render/HeightMap.h"
#include "engine/render/PixelImage.h"
#include "fuzz/targets/FuzzScratch.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz {

int fuzzTexture(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  const std::string path = FuzzScratch::dir() + "/fuzz_input.png";
  FuzzScratch::write(path, data, size);
  eng::HeightMap map;
  std::string error;
  if (eng::HeightMap::load(path, map, &error)) (void)map.heights(-60, 4000);
  eng::PixelImage image;
  if (!eng::PixelImage::load(path, image, &error)) return 0;
  // A height map samples the corners and the middle.
  for (float u : {0.0f, 0.5f, 1.0f})
    for (float v : {0.0f, 0.5f, 1.0f}) (void)image.sampleGray(u, v);
  return 0;
}

}  // namespace fuzz
