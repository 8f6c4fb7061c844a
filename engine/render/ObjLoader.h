#pragma once
// Meshes from Wavefront OBJ files (what modelling tools export): positions, texture coordinates
// and normals, polygons split into triangles, and one submesh per "usemtl" group so each group
// can have its own material. OBJ files are right-handed; the x axis is mirrored on the way in so
// a model faces the same way in our left-handed world as in the tool.
#include <string>

#include "engine/render/MeshData.h"

namespace eng {

class ObjLoader {
 public:
  // False, with the line and reason in *error, when the file cannot be read or is malformed.
  static bool load(const std::string& path, MeshData& out, std::string* error = nullptr);
  static bool parse(const std::string& text, MeshData& out, std::string* error = nullptr);
};

}  // namespace eng
