// Height maps: 16-bit grey PNG files read at full precision, bottom row first, and refused
// whole when they are anything else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/HeightMap.h"
#include "harness/TestPng.h"

namespace {

using eng::HeightMap;
using testing_support::TestPng;

// Writes small PNG files into the build directory, loads them through HeightMap::load and checks
// either the decoded samples or the refusal. One test follows a good image from file rows to
// stored samples to scaled heights; the other feeds a table of unacceptable files and a missing
// one. Each test uses its own file name and removes the file at the end.
std::string scratch(const std::string& name) { return std::string(WS_BINARY_DIR) + "/" + name; }

TEST(HeightMapTest, EverySampleKeepsAllSixteenBitsWithTheFilesTopRowLast) {
  const std::string path = scratch("height-map-test.png");
  TestPng{3, 2, 16, 0, {0, 1, 65535,            // top row: the far edge
                        12345, 32768, 65534}}  // bottom row: z = 0
      .save(path);
  HeightMap map;
  std::string error;
  ASSERT_TRUE(HeightMap::load(path, map, &error)) << error;
  EXPECT_EQ(map.width(), 3);
  EXPECT_EQ(map.height(), 2);
  EXPECT_EQ(map.samples(), (std::vector<std::uint16_t>{12345, 32768, 65534, 0, 1, 65535}));
  // Sample 0 maps to the first argument and 65535 to the second, so a sample s becomes -10 + 110 *
  // s / 65535. Index 3 is the first sample of the file's top row, because the bottom row fills
  // indices 0 to 2.
  const std::vector<float> h = map.heights(-10, 100);
  EXPECT_FLOAT_EQ(h[3], -10);
  EXPECT_FLOAT_EQ(h[5], 100);
  EXPECT_FLOAT_EQ(h[4], -10 + 110.0f / 65535);  // one step of the range, not lost to 8 bits
  EXPECT_FLOAT_EQ(h[2], -10 + 110.0f * 65534 / 65535);
  std::filesystem::remove(path);
}

TEST(HeightMapTest, AnythingButASixteenBitGreyPngIsRefusedWithTheReason) {
  TestPng broken{2, 2, 16, 0, {1, 2, 3, 4}};
  std::string damaged = broken.bytes();
  // Offset 46 is 8 signature bytes, 25 for IHDR, 8 for the IDAT length and type, 2 of zlib header,
  // 1 of block header and 2 of block length. It shifts if TestPng writes its chunks or blocks
  // differently.
  damaged[46] ^= 0x5a;  // the first deflate block's length check
  const std::string truncated = broken.bytes().substr(0, 60);  // inside the pixel data
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"8-bit grey", TestPng{2, 2, 8, 0, {1, 2, 3, 4}}.bytes(), "8-bit grey"},
      {"16-bit RGB", TestPng{2, 2, 16, 2, {}}.bytes(), "16-bit RGB"},
      {"16-bit grey and alpha", TestPng{2, 2, 16, 4, {}}.bytes(), "grey and alpha"},
      {"8-bit RGBA", TestPng{2, 2, 8, 6, {}}.bytes(), "8-bit RGBA"},
      {"not a PNG", "P5 2 2 65535\n", "not a PNG"},
      {"cut short", truncated, "past the end"},
      {"damaged pixel data", damaged, "undecodable"},
      {"too wide", TestPng{4097, 1, 16, 0, {}}.bytes(), "4097x1"},
  };
  const std::string path = scratch("height-map-refused.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // load opens the file. Opening it also truncates the previous case's contents.
    std::ofstream(path, std::ios::binary) << c.bytes;
    HeightMap map;
    std::string error;
    EXPECT_FALSE(HeightMap::load(path, map, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(map.samples().empty());
  }
  HeightMap map;
  std::string error;
  EXPECT_FALSE(HeightMap::load(scratch("no-such-height-map.png"), map, &error));
  EXPECT_EQ(error, "cannot be read");
  std::filesystem::remove(path);
}

}  // namespace
