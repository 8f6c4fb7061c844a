// A terrain whose heights come from a height map file: the ground it gives is the ground the
// same heights give inline, and a bad file fails the scene naming the file, object and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/TerrainCollider.h"
#include "harness/TestPng.h"

using namespace eng;
using physics_test::PhysicsFixture;
using testing_support::TestPng;

namespace {

namespace fs = std::filesystem;

// 3 x 3 samples over a range of -20..300 m, the file's top row (z = 2 cells) first.
const TestPng kMap{3, 3, 16, 0, {0, 100, 200,
                                 300, 65535, 400,
                                 1, 2, 40000}};
constexpr float kLow = -20, kHigh = 300;

// The arithmetic runs in double and narrows to float only at the end. One sample step is 320 /
// 65535, about 0.0049 m, so sample 1 gives about -19.995 and sample 40000 about 175.3.
float heightOf(std::uint16_t sample) { return static_cast<float>(kLow + sample * ((double{kHigh} - kLow) / 65535)); }

class TerrainHeightMapTest : public PhysicsFixture {
 protected:
  // The picture is saved before the world is made, and the world's content folder is set to dir_,
  // so scenes can name the file as terrain/hills.png.
  void SetUp() override {
    PhysicsFixture::SetUp();
    dir_ = fs::path(WS_BINARY_DIR) / "terrain-height-map-test";
    fs::create_directories(dir_ / "terrain");
    kMap.save((dir_ / "terrain/hills.png").string());
    WorldOptions o = defaultOptions();
    o.contentDir = dir_.string();
    makeWorld(o);
  }
  // The temporary stream closes at the end of the statement, so the bytes are on disk before a
  // scene reads them. Binary mode keeps newline translation out of the PNG data.
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // A terrain object named Ground with the given TerrainCollider fields.
  static std::string scene(const std::string& fields) {
    // The fields are pasted in as raw JSON after the type, so they must be comma-separated members
    // with no trailing comma. The object stands at y = 5, which the ray checks add to each terrain
    // height.
    return R"({"objects": [{"name": "Ground", "position": [0, 5, 0], "components": [{"type": "TerrainCollider", )" +
           fields + "}]}]}";
  }

  fs::path dir_;
};

TEST_F(TerrainHeightMapTest, AHeightMapGivesTheGroundItsSamplesDescribeAtFullPrecision) {
  spawn(nlohmann::json::parse(scene(R"("countX": 3, "countZ": 3, "cell": [10, 10],
                                       "heightMap": "terrain/hills.png", "heightRange": [-20, 300])")));
  const auto* terrain = object("Ground").getComponent<TerrainCollider>();
  ASSERT_EQ(terrain->heights().size(), 9u);
  // Row z = 0 is the file's bottom row.
  EXPECT_FLOAT_EQ(terrain->heights()[0], heightOf(1));
  EXPECT_FLOAT_EQ(terrain->heights()[2], heightOf(40000));
  EXPECT_FLOAT_EQ(terrain->heights()[4], kHigh);
  EXPECT_FLOAT_EQ(terrain->heights()[6], kLow);
  // Second column of the file's top row: 100 steps above the low end, about -19.51.
  EXPECT_FLOAT_EQ(terrain->heights()[7], kLow + 100 * (kHigh - kLow) / 65535);
  // A ray dropped on a grid point meets the surface there, above the object's origin.
  steps(1);
  // With 10 m cells, (10, 10) is the middle grid point, index 4, whose sample 65535 gives 300;
  // with the object's 5 m the hit is at 305, below the ray's start at 500.
  auto hit = Physics::raycast(world(), {10, 500, 10}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 5 + kHigh, 1e-3f);
  // This point lies inside a cell and off both its diagonals, so it compares the ray's surface
  // with localHeightAt between samples. World x and z equal local ones because the object is at x
  // = z = 0.
  hit = Physics::raycast(world(), {15, 500, 4}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 5 + *terrain->localHeightAt(15, 4), 1e-2f);
}

TEST_F(TerrainHeightMapTest, ABadHeightMapFailsTheSceneNamingFileObjectAndField) {
  // Each of these differs from a 3 x 3, 16-bit grey picture in one way: bit depth, colour type,
  // width, or not being a PNG.
  write("terrain/grey8.png", TestPng{3, 3, 8, 0, {}}.bytes());
  write("terrain/rgb16.png", TestPng{3, 3, 16, 2, {}}.bytes());
  write("terrain/small.png", TestPng{2, 3, 16, 0, {}}.bytes());
  write("terrain/text.png", "not a picture");
  struct Case {
    const char* what;
    std::string fields;
    std::vector<std::string> mustMention;
  };
  // The range here is valid, so these cases fail on the map alone. The two range cases write their
  // own fields instead, as adding to this string would give heightRange twice.
  const std::string grid = R"("countX": 3, "countZ": 3, "cell": [10, 10], "heightRange": [0, 100], )";
  const std::vector<Case> cases = {
      {"missing file", grid + R"("heightMap": "terrain/absent.png")", {"terrain/absent.png", "does not exist"}},
      {"8-bit", grid + R"("heightMap": "terrain/grey8.png")", {"terrain/grey8.png", "8-bit grey"}},
      {"colour", grid + R"("heightMap": "terrain/rgb16.png")", {"terrain/rgb16.png", "RGB"}},
      {"wrong size", grid + R"("heightMap": "terrain/small.png")", {"terrain/small.png", "2x3", "countX 3"}},
      {"not a PNG", grid + R"("heightMap": "terrain/text.png")", {"terrain/text.png", "not a PNG"}},
      {"inline heights too", grid + R"("heightMap": "terrain/hills.png", "heights": [0, 0, 0, 0, 0, 0, 0, 0, 0])",
       {"either inline or as a height map"}},
      {"range upside down", R"("countX": 3, "countZ": 3, "heightRange": [100, 0], "heightMap": "terrain/hills.png")",
       {"heightRange"}},
      {"range not given", R"("countX": 3, "countZ": 3, "heightMap": "terrain/hills.png")", {"heightRange"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted afresh for each case, so that a failed load which left its object behind shows up in
    // the case that caused it.
    const size_t before = world().objectCount();
    EXPECT_EQ(world().instantiateJson(nlohmann::json::parse(scene(c.fields)), "level.json"), nullptr);
    const std::string& err = world().lastLoadError();
    // These parts are expected in every message, so even the two range cases must name the
    // heightMap field beside heightRange.
    for (const std::string& part : {std::string("level.json"), std::string("'Ground'"),
                                    std::string("TerrainCollider.heightMap")})
      EXPECT_NE(err.find(part), std::string::npos) << err;
    for (const std::string& part : c.mustMention) EXPECT_NE(err.find(part), std::string::npos) << err;
    EXPECT_EQ(world().objectCount(), before);
  }
}

}  // namespace
