// A ribbon laid on a terrain (the rivers): one unbroken strip that follows the ground along and
// across, keeps its width through a bend, and draws nothing, with a reason, without ground.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/TerrainRenderer.h"
#include "engine/render/TerrainRibbon.h"
#include "harness/WorldFixture.h"

namespace {

using eng::Vec3;

// Rolling ground, so a strip that only followed its centre line would float or sink at its sides.
float rolling(float x, float z) { return 20 + 6 * std::sin(x * 0.05f) + 4 * std::cos(z * 0.03f); }

class TerrainRibbonTest : public testing_support::WorldFixture {
 protected:
  eng::TerrainRibbon& lay(const char* terrainRef) {
    auto& ground = world().createObject("Ground");
    auto& t = ground.addComponent<eng::TerrainRenderer>();
    t.size = {400, 60, 400};
    t.setHeightFunction(rolling);
    const std::string file = std::string(R"({"objects": [{"name": "River", "position": [5, 0, -3], "components": [
        {"type": "TerrainRibbon", "terrain": )") + terrainRef + R"(, "width": 12, "lift": 0.5, "step": 10,
         "across": 4, "path": [[50, 99, 20], [50, 0, 150], [50, 0, 150], [130, 0, 260]]}]}]})";
    auto& river = spawn(file.c_str());
    frames(1);  // it lies down when it starts
    return *river.getComponent<eng::TerrainRibbon>();
  }
};

}  // namespace

TEST_F(TerrainRibbonTest, OneStripThatFollowsTheGroundAlongAndAcrossThroughABend) {
  eng::TerrainRibbon& r = lay(R"({"ref": "/Ground"})");
  const eng::MeshData& m = *r.meshData();
  ASSERT_TRUE(m.valid());
  const size_t across = 4, sections = m.vertexCount() / across;
  ASSERT_EQ(m.vertexCount() % across, 0u);
  EXPECT_GE(sections, 13u + 14u + 1u);  // 130 m and 136 m at most 10 m apart, and the end
  // Every quad between neighbouring sections is there: one piece, no gaps.
  EXPECT_EQ(m.triangleCount(), (sections - 1) * (across - 1) * 2);
  const Vec3 origin{5, 0, -3};
  for (size_t i = 0; i < m.vertexCount(); ++i) {
    const Vec3 p = m.positions[i] + origin;
    ASSERT_NEAR(p.y, rolling(p.x, p.z) + 0.5f, 1e-3f) << "vertex " << i;
    ASSERT_GT(m.normals[i].y, 0.5f) << "vertex " << i << " faces up";
  }
  for (size_t s = 0; s < sections; ++s) {
    const Vec3 a = m.positions[s * across], b = m.positions[s * across + across - 1];
    // Full width on the straights, wider only at the bend's mitre.
    ASSERT_GE(glm::length(Vec3{a.x - b.x, 0, a.z - b.z}), 12 - 1e-3f) << "section " << s;
    ASSERT_LE(glm::length(Vec3{a.x - b.x, 0, a.z - b.z}), 12 * 1.2f) << "section " << s;
  }
  EXPECT_NEAR(m.uvs.back().y, (130 + std::hypot(80.0f, 110.0f)) / 12, 1e-3f);  // one repeat per width along
}

TEST_F(TerrainRibbonTest, WithoutGroundItDrawsNothing) {
  eng::TerrainRibbon& r = lay(R"({"ref": "/River"})");  // an object with no terrain
  EXPECT_FALSE(r.isVisible());
}
