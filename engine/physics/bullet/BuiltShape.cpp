/*
 * Turns a shape description and a world scale into a Bullet shape plus the figures that bodies
 * need: smallest extent, volume and offset. build() picks one builder by kind, and each fills the
 * same BuiltShape. Meshes and terrain copy their source data into it, because Bullet only keeps
 * pointers; moving the result leaves those buffers where they are. Unusable mesh or terrain input
 * returns early with no shape, which callers see through ok().
 */
#include "engine/physics/bullet/BuiltShape.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/BulletMath.h"

namespace eng {
namespace {

constexpr float kPi3 = 3.14159265f;
constexpr float kDefaultMargin = 0.04f;  // Bullet's default, m

void buildBox(BuiltShape& out, const ShapeDesc& d, const Vec3& scale) {
  const Vec3 half = glm::abs(d.size * scale) * 0.5f;
  auto box = std::make_unique<btBoxShape>(toBt(half));
  const float smallest = std::min({half.x, half.y, half.z});
  // Bullet's box margin lies inside the box: a thin wall needs a thinner one.
  if (smallest < 2 * kDefaultMargin) box->setMargin(std::max(smallest * 0.5f, 1e-4f));
  out.minExtent = 2 * smallest;
  out.volume = 8 * half.x * half.y * half.z;
  out.shape = std::move(box);
}

void buildSphere(BuiltShape& out, const ShapeDesc& d, const Vec3& scale) {
  const Vec3 s = glm::abs(scale);
  // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) becomes 1.5.
  const float r = std::abs(d.radius) * std::max({s.x, s.y, s.z});
  out.shape = std::make_unique<btSphereShape>(r);
  out.minExtent = 2 * r;
  out.volume = 4.0f / 3.0f * kPi3 * r * r * r;
}

void buildCapsule(BuiltShape& out, const ShapeDesc& d, const Vec3& scale) {
  const Vec3 s = glm::abs(scale);
  const int a = std::clamp(d.axis, 0, 2);
  // The two axes other than a: for a = 2 these are 0 and 1. The thicker one sets the radius, as
  // the cross-section must stay round.
  const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
  const float r = std::abs(d.radius) * across;
  // The height includes both caps: height 2 with radius 0.5 leaves 1 between the centres. A height
  // below the diameter gives 0, which is a sphere.
  const float length = std::max(0.0f, std::abs(d.height) * s[a] - 2 * r);  // between cap centres
  if (a == 0)
    out.shape = std::make_unique<btCapsuleShapeX>(r, length);
  else if (a == 2)
    out.shape = std::make_unique<btCapsuleShapeZ>(r, length);
  else
    out.shape = std::make_unique<btCapsuleShape>(r, length);
  out.minExtent = 2 * r;
  out.volume = kPi3 * r * r * length + 4.0f / 3.0f * kPi3 * r * r * r;
}

void buildMesh(BuiltShape& out, const ShapeDesc& d, const Vec3& scale) {
  if (!d.vertices || !d.triangles || d.triangles->size() < 3) return;
  // The scale is baked into the vertices, so a new scale needs a new build.
  for (const Vec3& v : *d.vertices) {
    out.vertexData.push_back(v.x * scale.x);
    out.vertexData.push_back(v.y * scale.y);
    out.vertexData.push_back(v.z * scale.z);
  }
  out.indexData = *d.triangles;
  btIndexedMesh part;
  // Leftover indices are ignored: 10 of them make 3 triangles. minExtent and volume stay 0 for a
  // mesh.
  part.m_numTriangles = static_cast<int>(out.indexData.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out.indexData.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(d.vertices->size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(out.vertexData.data());
  part.m_vertexStride = 3 * sizeof(float);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  out.meshData = std::make_unique<btTriangleIndexVertexArray>();
  out.meshData->addIndexedMesh(part, PHY_INTEGER);
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshData.get(), true);
}

void buildTerrain(BuiltShape& out, const ShapeDesc& d, const Vec3& scale) {
  if (!d.heights || d.countX < 2 || d.countZ < 2 ||
      d.heights->size() != static_cast<size_t>(d.countX) * static_cast<size_t>(d.countZ))
    return;
  // Copied so that later edits to the collider's heights cannot pull the data from under Bullet.
  out.heightData = *d.heights;
  auto [lo, hi] = std::minmax_element(out.heightData.begin(), out.heightData.end());
  const float minH = *lo, maxH = *hi;
  // Up axis 1 is y, and the unflipped quads give the diagonal that
  // TerrainCollider::localHeightAt() assumes.
  auto field = std::make_unique<btHeightfieldTerrainShape>(
      d.countX, d.countZ, out.heightData.data(), minH, maxH, 1, false);
  // Bullet spaces samples one unit apart, so the cell size goes into the scaling. Five samples 2 m
  // apart at scale 1 span 8 m, which makes the x offset below 4.
  field->setLocalScaling(btVector3(d.cell.x * scale.x, scale.y, d.cell.y * scale.z));
  // Bullet centres the grid on its bounds; the collider's grid starts at the object's origin.
  out.offset.setOrigin(btVector3(0.5f * static_cast<float>(d.countX - 1) * d.cell.x * scale.x,
                                 0.5f * (minH + maxH) * scale.y,
                                 0.5f * static_cast<float>(d.countZ - 1) * d.cell.y * scale.z));
  out.shape = std::move(field);
}

}  // namespace

BuiltShape BuiltShape::build(const ShapeDesc& desc, const Vec3& scale) {
  BuiltShape out;
  switch (desc.kind) {
    case ShapeKind::Box:
      buildBox(out, desc, scale);
      break;
    case ShapeKind::Sphere:
      buildSphere(out, desc, scale);
      break;
    case ShapeKind::Capsule:
      buildCapsule(out, desc, scale);
      break;
    case ShapeKind::Mesh:
      buildMesh(out, desc, scale);
      break;
    case ShapeKind::Terrain:
      buildTerrain(out, desc, scale);
      break;
  }
  return out;
}

}  // namespace eng
