#pragma once
// Which procedural mesh a renderer shows and its dimensions. Equal descriptions share one mesh
// (MeshCatalog), so a thousand identical props cost one vertex buffer and batch together.
#include <memory>
#include <string>

#include "engine/render/MeshData.h"

namespace eng {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Cone, Torus, Plane, Quad, Wedge };

struct MeshDesc {
  MeshKind kind = MeshKind::Box;
  Vec3 size{1};         // box, wedge; plane: x by z; quad: x by y
  float radius = 0.5f;  // sphere, capsule, cylinder, cone; torus: to the tube's middle
  float height = 2;     // capsule, cylinder, cone
  float tube = 0.1f;    // torus
  int segments = 24;    // round shapes

  std::string key() const;
  MeshData build() const;
  // "box", "sphere", ...; false for an unknown name.
  static bool parseKind(const std::string& name, MeshKind& out);
};

class MeshCatalog {
 public:
  // The shared mesh for a desc, built on first use.
  static std::shared_ptr<const MeshData> get(const MeshDesc& desc);
  // The shared mesh of an OBJ file, read on first use; nullptr (with the reason) if it fails.
  static std::shared_ptr<const MeshData> file(const std::string& path, std::string* error = nullptr);
};

}  // namespace eng
