// Model files: faces split into triangles, groups into submeshes, corners shared, the x axis
// mirrored into the left-handed world with front faces kept in front, and faults reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjLoader.h"
#include "harness/WorldFixture.h"

namespace {

using eng::MeshData;
using eng::Vec3;

// A unit quad facing +z (towards the viewer in the modelling tool), counter-clockwise, then a
// triangle in a second material group.
const char* kQuadAndTriangle = R"(# test
v -0.5 -0.5 0
v 0.5 -0.5 0
v 0.5 0.5 0
v -0.5 0.5 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
usemtl Body
f 1/1/1 2/2/1 3/3/1 4/4/1
usemtl Trim
f -4/1/1 -3/2/1 -2/3/1
)";

// The second face counts back from the four positions read so far: -4/1/1 is the same corner as
// 1/1/1, so Trim adds no vertices. The quad splits into two triangles, giving six indices for Body
// and three for Trim.
TEST(ObjLoaderTest, FacesGroupsAndSharedCorners) {
  MeshData m;
  std::string error;
  ASSERT_TRUE(eng::ObjLoader::parse(kQuadAndTriangle, m, &error)) << error;
  ASSERT_TRUE(m.valid());
  EXPECT_EQ(m.vertexCount(), 4u) << "corners with the same indices are one vertex";
  EXPECT_EQ(m.triangleCount(), 3u);
  ASSERT_EQ(m.submeshCount(), 2);
  EXPECT_EQ(m.submesh(0).indexCount, 6u);
  EXPECT_EQ(m.submesh(1).indexCount, 3u);
}

// Negating x alone turns the winding round: the quad's first three corners have a cross product of
// z = +1 in the file and -1 once mirrored. The loader therefore has to reverse the corner order
// too, or the dot product below goes negative.
TEST(ObjLoaderTest, MirroredIntoTheLeftHandedWorldStillFacingOut) {
  MeshData m;
  ASSERT_TRUE(eng::ObjLoader::parse(kQuadAndTriangle, m));
  // Vertices come in order of first use, so index 1 is the file's second corner, at x = 0.5.
  EXPECT_FLOAT_EQ(m.positions[1].x, -0.5f) << "x mirrored";
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), m.normals[m.indices[t]]), 0) << "triangle " << t / 3;
    EXPECT_GT(m.normals[m.indices[t]].z, 0.99f);
  }
}

TEST(ObjLoaderTest, NormalsMadeWhenTheFileHasNone) {
  MeshData m;
  // Corners 1, 3, 2 give the edges (0,0,1) and (1,0,0), whose cross product is (0,1,0). Mirroring
  // x leaves that normal as it is.
  ASSERT_TRUE(eng::ObjLoader::parse("v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 3 2\n", m));
  // Counter-clockwise from above in the file: the face looks up.
  EXPECT_GT(m.normals[0].y, 0.99f);
}

struct BadObj {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  const char* text;
  // A fragment to find in the error; the wording around it is free to change.
  const char* message;
};

class BadObjTest : public ::testing::TestWithParam<BadObj> {};

TEST_P(BadObjTest, NamesTheLine) {
  MeshData m;
  std::string error;
  EXPECT_FALSE(eng::ObjLoader::parse(GetParam().text, m, &error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Faults, BadObjTest,
                         ::testing::Values(BadObj{"indexOutOfRange", "v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3"},
                                           BadObj{"shortVertex", "v 0 0\n", "line 1"},
                                           BadObj{"twoCorners", "v 0 0 0\nv 1 0 0\nf 1 2\n", "three corners"},
                                           BadObj{"noFaces", "v 0 0 0\n", "no faces"}),
                         [](const auto& info) { return std::string(info.param.name); });

class MeshFileTest : public testing_support::WorldFixture {};

TEST_F(MeshFileTest, RendererShowsAModelFileAndFallsBackToABox) {
  std::string dir = std::string(WS_BINARY_DIR) + "/mesh-file-test";
  std::filesystem::create_directories(dir + "/models");
  std::ofstream(dir + "/models/quad.obj") << kQuadAndTriangle;
  auto o = defaultOptions();
  // The mesh path in the scene is relative to this folder, so it has to be set before the world is
  // made from the options.
  o.contentDir = dir;
  makeWorld(o);
  spawn(R"({"objects": [{"name": "Flag", "components": [{"type": "MeshRenderer", "meshFile": "models/quad.obj",
    "materials": []}]}]})");
  auto* r = object("Flag").getComponent<eng::MeshRenderer>();
  EXPECT_EQ(r->meshData()->submeshCount(), 2);
  std::filesystem::remove(dir + "/models/quad.obj");
  r->meshFile.path = "models/missing.obj";
  r->rebuild();
  // A box has six faces of four corners, 24 in all, because corners are not shared between faces
  // with different normals.
  EXPECT_EQ(r->meshData()->vertexCount(), 24u) << "a box in place of the missing model";
  EXPECT_FALSE(log.errors().empty());
}

}  // namespace
