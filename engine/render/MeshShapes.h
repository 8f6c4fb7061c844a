#pragma once
// Procedural meshes, centred on the origin unless said otherwise, y up, z forward.
#include <functional>

#include "engine/render/MeshData.h"

namespace eng {

class PixelImage;

class MeshShapes {
 public:
  static MeshData box(const Vec3& size = Vec3(1));
  // In the xz plane, facing +y, split into `subdivisions` cells a side.
  static MeshData plane(const Vec2& size = Vec2(10), int subdivisions = 1);
  // In the xy plane, facing -z: towards a camera that looks along +z.
  static MeshData quad(const Vec2& size = Vec2(1));
  static MeshData sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // Along y.
  static MeshData cylinder(float radius = 0.5f, float height = 2, int segments = 24);
  // Base at -height/2, tip at +height/2.
  static MeshData cone(float radius = 0.5f, float height = 1, int segments = 24);
  // Along y; height is the whole length, hemispheres included. `rings` per hemisphere.
  static MeshData capsule(float radius = 0.5f, float height = 2, int segments = 24, int rings = 8);
  // A ring in the xy plane around the z axis, so a flyer going along z passes through it.
  // `radius` to the middle of the tube, `tube` the tube's radius.
  static MeshData torus(float radius = 1, float tube = 0.25f, int segments = 32, int sides = 12);
  // A ramp in a box of `size`: low edge at the back (-z), rising to full height at the front (+z).
  static MeshData wedge(const Vec3& size = Vec3(1));
  // A height field over x in [0, size.x], z in [0, size.y] (the corner at the origin), with
  // cellsX x cellsZ cells, heights from `height(x, z)`, smooth normals, uv 0..1 over the field.
  static MeshData terrain(const Vec2& size, int cellsX, int cellsZ,
                          const std::function<float(float, float)>& height);
  // Heights from a grey picture: black 0, white size.y; the picture's lower-left at the origin.
  static MeshData terrain(const PixelImage& heightMap, const Vec3& size, int cellsX, int cellsZ);
};

}  // namespace eng
