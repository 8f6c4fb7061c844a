// The terrain: heights in world space under its corner, the mesh following the same heights,
// and colour bands by height and slope.
#include <gtest/gtest.h>

#include "engine/render/TerrainRenderer.h"
#include "harness/WorldFixture.h"

namespace {

using eng::Vec3;

class TerrainRendererTest : public testing_support::WorldFixture {
 protected:
  // Ten cells over 100 units put a vertex every 10 units. The corner is the low x, low z end of
  // the ground, and its y is added to each height. Each call adds another object, so a test can
  // compare two terrains.
  eng::TerrainRenderer& terrain(const Vec3& corner) {
    auto& obj = world().createObject("Ground");
    obj.transform().setPosition(corner);
    auto& t = obj.addComponent<eng::TerrainRenderer>();
    t.size = {100, 50, 100};
    t.cells = 10;
    return t;
  }
};

TEST_F(TerrainRendererTest, HeightAtAWorldPointMatchesTheMesh) {
  eng::TerrainRenderer& t = terrain({-50, 5, 20});
  t.setHeightFunction([](float x, float z) { return 0.1f * x + 0.2f * z; });
  EXPECT_NEAR(t.heightAt(-50, 20), 5, 1e-4f);
  // World (0, 30) is local (50, 10) from this corner: 0.1 * 50 + 0.2 * 10 = 7, plus the corner's
  // own 5.
  EXPECT_NEAR(t.heightAt(0, 30), 5 + 5 + 2, 1e-4f);
  const auto& mesh = t.meshData();
  ASSERT_EQ(mesh->vertexCount(), 11u * 11u);
  // A step of 17 over rows of 11 lands on eight vertices, each at a different place in its row.
  for (size_t i = 0; i < mesh->vertexCount(); i += 17) {
    // Mesh positions are local, so the corner is added back before asking for the world height.
    Vec3 p = mesh->positions[i];
    EXPECT_NEAR(p.y + 5, t.heightAt(p.x - 50, p.z + 20), 1e-3f);
  }
}

TEST_F(TerrainRendererTest, BandsByHeightAndSlope) {
  eng::TerrainRenderer& t = terrain(Vec3(0));
  // Flat low ground on the left, flat high ground on the right, a cliff between.
  t.setHeightFunction([](float x, float) { return x < 45 ? 2.0f : (x > 55 ? 48.0f : 2 + (x - 45) * 4.6f); });
  // The vertices near the cliff are at x = 40, 50 and 60, with heights 2, 25 and 48, so the one at
  // 50 sits in the middle of the slope.
  const auto& mesh = t.meshData();
  // Finds the vertex in the row z = 50, so x must be a multiple of 10. With no match it returns a
  // negative colour, which fails the distance checks.
  auto colourAt = [&](float x) {
    for (size_t i = 0; i < mesh->vertexCount(); ++i)
      if (std::abs(mesh->positions[i].x - x) < 0.1f && std::abs(mesh->positions[i].z - 50) < 0.1f) return mesh->colors[i];
    return eng::Vec4(-1);
  };
  EXPECT_LT(glm::distance(colourAt(20), t.grassColor.vec()), 0.05f) << "low and flat: grass";
  EXPECT_LT(glm::distance(colourAt(90), t.snowColor.vec()), 0.05f) << "high and flat: snow";
  EXPECT_LT(glm::distance(colourAt(50), t.rockColor.vec()), 0.2f) << "steep: rock";
}

TEST_F(TerrainRendererTest, NoiseIsTheSameForTheSameSeed) {
  eng::TerrainRenderer& a = terrain(Vec3(0));
  eng::TerrainRenderer& b = terrain(Vec3(0));
  a.seed = b.seed = 4;
  EXPECT_FLOAT_EQ(a.localHeight(33, 71), b.localHeight(33, 71));
  // The new seed counts from the next localHeight call, with no rebuild in between.
  b.seed = 5;
  EXPECT_NE(a.localHeight(33, 71), b.localHeight(33, 71));
  for (float x = 0; x <= 100; x += 25) {
    EXPECT_GE(a.localHeight(x, x), 0);
    EXPECT_LE(a.localHeight(x, x), a.size.y);
  }
}

// A noise field seen from outside ends in the plain, not in a cut wall of hills.
TEST_F(TerrainRendererTest, NoiseSinksToTheGroundTowardsTheEdgesWithAFalloff) {
  eng::TerrainRenderer& plain = terrain(Vec3(0));
  eng::TerrainRenderer& faded = terrain(Vec3(0));
  // With equal seeds the falloff is the only difference between the two.
  plain.seed = faded.seed = 4;
  faded.edgeFalloff = 30;
  for (float along = 0; along <= 100; along += 12.5f) {
    SCOPED_TRACE(along);
    for (Vec3 edge : {Vec3{0, 0, along}, Vec3{100, 0, along}, Vec3{along, 0, 0}, Vec3{along, 0, 100}})
      EXPECT_NEAR(faded.localHeight(edge.x, edge.z), 0, 1e-4f);
  }
  // These points are at least 30 from all four edges, where the falloff no longer acts.
  for (float x = 30; x <= 70; x += 10)
    EXPECT_FLOAT_EQ(faded.localHeight(x, 50), plain.localHeight(x, 50)) << "inside the border nothing changes";
  // Halfway into the border the ground may only be lowered, never raised.
  EXPECT_LE(faded.localHeight(15, 50), plain.localHeight(15, 50));
}

}  // namespace
