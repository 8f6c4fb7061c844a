#pragma once
// A static triangle mesh (level geometry). It never joins a body's compound: under a body it
// stays a static collider that follows its transform. Triangles are solid from both sides.
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
  WS_COMPONENT(MeshCollider)
 public:
  // Vertices in the object's local units; three indices per triangle. False (and a logged
  // error, the mesh unchanged) when an index is out of range or the count is not a multiple of 3.
  bool setMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  ShapeDesc shapeDesc() const override;

  // A scene may name a data file instead: {"vertices": [[x, y, z], ...], "triangles": [0, 1, 2,
  // ...]}.
  void onCreate() override;

 private:
  bool loadSource();

  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
  AssetPath source_;
};

}  // namespace eng
