// Procedural meshes: sizes, counts, unit normals pointing out of the surface, and triangles
// whose winding makes the outside the front face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/MeshShapes.h"
#include "engine/render/PixelImage.h"

namespace {

using eng::MeshData;
using eng::MeshShapes;
using eng::Vec3;

struct ShapeCase {
  std::string name;
  std::function<MeshData()> make;
  size_t vertices;
  size_t triangles;
  Vec3 min, max;
  // Where a surface point's outward normal starts from (the centre for convex shapes).
  std::function<Vec3(const Vec3&)> inside;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

Vec3 origin(const Vec3&) { return Vec3(0); }

std::vector<ShapeCase> shapeCases() {
  return {
      {"box", [] { return MeshShapes::box({1, 2, 3}); }, 24, 12, {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}, origin},
      {"plane", [] { return MeshShapes::plane({10, 4}, 2); }, 9, 8, {-5, 0, -2}, {5, 0, 2},
       [](const Vec3& p) { return p - Vec3(0, 1, 0); }},
      {"quad", [] { return MeshShapes::quad({2, 1}); }, 4, 2, {-1, -0.5f, 0}, {1, 0.5f, 0},
       [](const Vec3& p) { return p + Vec3(0, 0, 1); }},
      {"sphere", [] { return MeshShapes::sphere(0.5f, 24, 16); }, 17 * 25, 16 * 24 * 2 - 2 * 24,
       Vec3(-0.5f), Vec3(0.5f), origin},
      {"cylinder", [] { return MeshShapes::cylinder(0.5f, 2, 24); }, 50 + 2 * 26, 48 + 2 * 24,
       {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, origin},
      {"cone", [] { return MeshShapes::cone(0.5f, 1, 24); }, 24 * 3 + 26, 24 + 24, Vec3(-0.5f), Vec3(0.5f),
       origin},
      {"capsule", [] { return MeshShapes::capsule(0.5f, 3, 24, 8); }, 18 * 25, 17 * 24 * 2 - 2 * 24,
       {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f},
       // The middle of the nearer hemisphere or of the straight part.
       [](const Vec3& p) { return Vec3(0, std::clamp(p.y, -1.0f, 1.0f), 0); }},
      {"torus", [] { return MeshShapes::torus(1, 0.25f, 32, 12); }, 33 * 13, 32 * 12 * 2,
       {-1.25f, -1.25f, -0.25f}, {1.25f, 1.25f, 0.25f},
       // The tube's centre line nearest the point.
       [](const Vec3& p) { return glm::normalize(Vec3(p.x, p.y, 0)); }},
      {"wedge", [] { return MeshShapes::wedge({2, 1, 1}); }, 4 + 4 + 4 + 3 + 3, 8, {-1, -0.5f, -0.5f},
       {1, 0.5f, 0.5f},
       // The slope passes through the origin: a point under it is inside.
       [](const Vec3&) { return Vec3(0, -0.25f, 0.25f); }},
  };
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, CountsAndBounds) {
  const ShapeCase& c = GetParam();
  MeshData m = c.make();
  ASSERT_TRUE(m.valid());
  EXPECT_EQ(m.vertexCount(), c.vertices);
  EXPECT_EQ(m.triangleCount(), c.triangles);
  eng::Bounds b = m.bounds();
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(b.min[k], c.min[k], 1e-4f) << "axis " << k;
    EXPECT_NEAR(b.max[k], c.max[k], 1e-4f) << "axis " << k;
  }
}

TEST_P(ShapeTest, UnitNormalsPointOutOfTheSurface) {
  MeshData m = GetParam().make();
  for (size_t i = 0; i < m.vertexCount(); ++i) {
    EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f) << "vertex " << i;
    Vec3 out = m.positions[i] - GetParam().inside(m.positions[i]);
    EXPECT_GT(glm::dot(m.normals[i], out), -1e-5f) << "vertex " << i << " normal points inwards";
  }
}

// Front faces are clockwise seen from outside (left-handed): numerically the cross product of
// the edges points outwards. Every triangle must have area, too.
TEST_P(ShapeTest, TrianglesFaceOutwards) {
  MeshData m = GetParam().make();
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    Vec3 n = glm::cross(b - a, c - a);
    ASSERT_GT(glm::length(n), 1e-7f) << "degenerate triangle " << t / 3;
    Vec3 centroid = (a + b + c) / 3.0f;
    EXPECT_GT(glm::dot(n, centroid - GetParam().inside(centroid)), 0) << "triangle " << t / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, ::testing::ValuesIn(shapeCases()),
                         [](const auto& info) { return info.param.name; });

TEST(TorusTest, RingAroundTheForwardAxisWithAHole) {
  MeshData m = MeshShapes::torus(2, 0.5f, 24, 8);
  for (const Vec3& p : m.positions) {
    Vec3 ring = glm::normalize(Vec3(p.x, p.y, 0)) * 2.0f;  // nearest point of the tube's centre line
    EXPECT_NEAR(glm::distance(p, ring), 0.5f, 1e-4f);
    EXPECT_GE(glm::length(Vec3(p.x, p.y, 0)), 1.5f - 1e-4f) << "a vertex lies in the hole";
  }
}

TEST(WedgeTest, RampRisesTowardsTheFront) {
  MeshData m = MeshShapes::wedge({2, 1, 4});
  bool topFront = false;
  for (const Vec3& p : m.positions) {
    EXPECT_FALSE(p.y > 0.49f && p.z < -1.99f) << "the back edge must be low";
    topFront |= p.y > 0.49f && p.z > 1.99f;
  }
  EXPECT_TRUE(topFront);
  // The slope's normal leans back (towards -z) and up: a ramp climbed going forward.
  Vec3 expected = glm::normalize(Vec3(0, 4, -1));
  bool found = false;
  for (const Vec3& n : m.normals) found |= glm::distance(n, expected) < 1e-4f;
  EXPECT_TRUE(found);
}

TEST(TerrainMeshTest, GridFromAHeightFunction) {
  MeshData m = MeshShapes::terrain({10, 20}, 5, 4, [](float x, float) { return 0.5f * x; });
  ASSERT_TRUE(m.valid());
  EXPECT_EQ(m.vertexCount(), 6u * 5u);
  EXPECT_EQ(m.triangleCount(), 5u * 4u * 2u);
  eng::Bounds b = m.bounds();
  EXPECT_NEAR(b.min.x, 0, 1e-5f);
  EXPECT_NEAR(b.max.z, 20, 1e-5f);
  EXPECT_NEAR(b.max.y, 5, 1e-5f);
  Vec3 slope = glm::normalize(Vec3(-0.5f, 1, 0));
  for (const Vec3& n : m.normals) EXPECT_LT(glm::distance(n, slope), 1e-4f);
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    Vec3 a = m.positions[m.indices[t]], b2 = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    EXPECT_GT(glm::cross(b2 - a, c - a).y, 0) << "terrain seen from above must be its front";
  }
}

// A height function may be octaves of noise: the grid and the slopes share one sample of each
// point (the grid's and two lines beyond every edge), however many times the slopes use it.
TEST(TerrainMeshTest, AsksTheHeightFunctionOnceForEachPoint) {
  int calls = 0;
  MeshData m = MeshShapes::terrain({30, 20}, 6, 4, [&](float x, float z) {
    ++calls;
    return 0.3f * x - 0.2f * z;
  });
  EXPECT_EQ(calls, (6 + 1 + 4) * (4 + 1 + 4));
  Vec3 slope = glm::normalize(Vec3(-0.3f, 1, 0.2f));
  for (const Vec3& n : m.normals) EXPECT_LT(glm::distance(n, slope), 1e-4f);
  for (const Vec3& p : m.positions) EXPECT_NEAR(p.y, 0.3f * p.x - 0.2f * p.z, 1e-4f);
}

TEST(TerrainMeshTest, HeightsFromAPicture) {
  eng::PixelImage img(2, 1);
  img.setPixel(0, 0, eng::Color(0, 0, 0));
  img.setPixel(1, 0, eng::Color(1, 1, 1));
  MeshData m = MeshShapes::terrain(img, {100, 30, 100}, 2, 2);
  ASSERT_EQ(m.vertexCount(), 9u);
  EXPECT_NEAR(m.positions[0].y, 0, 1e-4f);   // x = 0: black
  EXPECT_NEAR(m.positions[1].y, 15, 0.2f);   // half way: grey
  EXPECT_NEAR(m.positions[2].y, 30, 1e-4f);  // x = 100: white
}

}  // namespace

// Heights kept in whole metres (a level's grid) put a step in every few cells; the lighting
// must see the slope, not the steps, or bright snow shows stair-stepped bands.
TEST(TerrainMeshTest, NormalsOfASlopeKeptInWholeMetresFollowTheSlopeNotItsSteps) {
  MeshData m = MeshShapes::terrain({40, 40}, 40, 40, [](float x, float z) { return std::round(0.37f * x + 0.21f * z); });
  const Vec3 slope = glm::normalize(Vec3(-0.37f, 1, -0.21f));
  float worst = 0;
  for (size_t i = 0; i < m.vertexCount(); ++i) {
    const Vec3 p = m.positions[i];
    if (p.x < 2 || p.x > 38 || p.z < 2 || p.z > 38) continue;  // the border samples past the grid
    worst = std::max(worst, eng::kRad2Deg * std::acos(std::min(1.0f, glm::dot(m.normals[i], slope))));
  }
  EXPECT_LT(worst, 8.0f);  // a two-point slope strays by over 20 degrees here
}
