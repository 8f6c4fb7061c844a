/*
 * Turns a shape description or a model path into a mesh that callers share. A description is
 * spelled as a text key, and the catalog builds its mesh only when that key is new. Shapes and
 * files have separate caches, each with its own lock, and both hold their meshes until the program
 * ends.
 */
#include "engine/render/MeshDesc.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "engine/render/MeshShapes.h"
#include "engine/render/ObjLoader.h"

namespace eng {
namespace {

const std::map<std::string, MeshKind>& kindNames() {
  static const std::map<std::string, MeshKind> names{
      {"box", MeshKind::Box},       {"sphere", MeshKind::Sphere}, {"capsule", MeshKind::Capsule},
      {"cylinder", MeshKind::Cylinder}, {"cone", MeshKind::Cone}, {"torus", MeshKind::Torus},
      {"plane", MeshKind::Plane},   {"quad", MeshKind::Quad},     {"wedge", MeshKind::Wedge}};
  return names;
}

}  // namespace

bool MeshDesc::parseKind(const std::string& name, MeshKind& out) {
  auto it = kindNames().find(name);
  // out keeps its value here, so a caller's default kind survives an unknown name.
  if (it == kindNames().end()) return false;
  out = it->second;
  return true;
}

// Every field goes in, even those the kind ignores, so boxes that differ only in radius are
// separate entries. The default desc gives "0:1,1,1:0.5:2:0.1:24".
std::string MeshDesc::key() const {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%d:%g,%g,%g:%g:%g:%g:%d", static_cast<int>(kind), size.x, size.y,
                size.z, radius, height, tube, segments);
  return buf;
}

MeshData MeshDesc::build() const {
  // Detail follows segments: 24 gives a sphere 16 rings, each capsule half 8 and a torus tube 12
  // sides.
  int rings = std::max(2, segments * 2 / 3);
  switch (kind) {
    case MeshKind::Box: return MeshShapes::box(size);
    case MeshKind::Sphere: return MeshShapes::sphere(radius, segments, rings);
    case MeshKind::Capsule: return MeshShapes::capsule(radius, height, segments, std::max(1, rings / 2));
    case MeshKind::Cylinder: return MeshShapes::cylinder(radius, height, segments);
    case MeshKind::Cone: return MeshShapes::cone(radius, height, segments);
    case MeshKind::Torus: return MeshShapes::torus(radius, tube, segments, std::max(3, segments / 2));
    case MeshKind::Plane: return MeshShapes::plane({size.x, size.z}, 1);
    case MeshKind::Quad: return MeshShapes::quad({size.x, size.y});
    case MeshKind::Wedge: return MeshShapes::wedge(size);
  }
  return MeshShapes::box(size);
}

std::shared_ptr<const MeshData> MeshCatalog::get(const MeshDesc& desc) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const MeshData>> meshes;
  std::string key = desc.key();
  // Held through the build, so two threads asking for one key cannot both build it.
  std::lock_guard lock(mutex);
  auto& slot = meshes[key];
  if (!slot) slot = std::make_shared<const MeshData>(desc.build());
  return slot;
}

std::shared_ptr<const MeshData> MeshCatalog::file(const std::string& path, std::string* error) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const MeshData>> meshes;
  std::lock_guard lock(mutex);
  auto& slot = meshes[path];
  if (!slot) {
    MeshData m;
    // The slot stays null after a failure, so the next call reads the file again.
    if (!ObjLoader::load(path, m, error)) return nullptr;
    slot = std::make_shared<const MeshData>(std::move(m));
  }
  return slot;
}

}  // namespace eng
