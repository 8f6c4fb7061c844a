// Wavefront OBJ meshes, parsed and then used as the renderer and mesh colliders use them.
#include <string>

#include "engine/render/ObjLoader.h"
#include "fuzz/targets/FuzzScratch.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz {

int fuzzObj(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  eng::MeshData mesh;
  std::string error;
  if (!eng::ObjLoader::parse(std::string(reinterpret_cast<const char*>(data), size), mesh, &error))
    return 0;
  if (!mesh.valid()) return 0;
  (void)mesh.bounds();
  for (int i = 0; i < mesh.submeshCount(); ++i) (void)mesh.submesh(i);
  mesh.recalculateNormals();
  return 0;
}

}  // namespace fuzz
