#pragma once
// A Bullet shape made from a collider's description at one scale, with the data it points into.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/ShapeDesc.h"

namespace eng {

struct BuiltShape {
  // Declared before `shape`: Bullet's mesh and height-field shapes point into these.
  std::vector<float> vertexData;
  std::vector<int> indexData;
  std::vector<float> heightData;
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  std::unique_ptr<btCollisionShape> shape;
  btTransform offset = btTransform::getIdentity();  // the shape's placement in the collider's frame
  float minExtent = 0;                              // smallest full extent, m
  float volume = 0;                                 // m^3, weighs the parts of a compound

  bool ok() const { return shape != nullptr; }
  bool convex() const { return shape && shape->isConvex(); }
  // Nothing (ok() false) for an empty mesh or an invalid height grid.
  static BuiltShape build(const ShapeDesc& desc, const Vec3& scale);
};

}  // namespace eng
