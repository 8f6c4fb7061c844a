#pragma once
// What a collider looks like, in its object's local units before scaling. The physics layer
// builds its own shapes from this; the referenced lists belong to the collider.
#include <vector>

#include "engine/math/Math.h"

namespace eng {

enum class ShapeKind { Box, Sphere, Capsule, Mesh, Terrain };

struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vec3 size{1};                                 // box: full edge lengths, m
  float radius = 0.5f;                          // sphere and capsule, m
  float height = 2;                             // capsule: end to end including both caps, m
  int axis = 1;                                 // capsule: 0 = x, 1 = y, 2 = z
  const std::vector<Vec3>* vertices = nullptr;  // mesh
  const std::vector<int>* triangles = nullptr;  // mesh: three vertex indices each
  const std::vector<float>* heights = nullptr;  // terrain: countX * countZ, row by row along z, m
  int countX = 0;                               // terrain: samples along x
  int countZ = 0;                               // terrain: samples along z
  Vec2 cell{1, 1};                              // terrain: sample spacing along x and z, m

  bool convex() const {
    return kind == ShapeKind::Box || kind == ShapeKind::Sphere || kind == ShapeKind::Capsule;
  }
};

}  // namespace eng
