// Pictures on the CPU: PNG files round trip with the file's top row at the picture's top
// (rows are kept bottom first, as GL reads them), and grey sampling for height maps.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/BuiltinTextures.h"
#include "engine/render/PixelImage.h"

namespace {

using eng::Color;
using eng::PixelImage;

TEST(PixelImageTest, PngRoundTripKeepsUpAndDown) {
  PixelImage img(3, 2, Color(0, 0, 0, 1));
  img.setPixel(0, 1, Color(1, 0, 0, 1));  // top left
  img.setPixel(2, 0, Color(0, 0, 1, 0.5f));  // bottom right, half transparent
  std::string path = std::string(WS_BINARY_DIR) + "/pixel-image-test.png";
  ASSERT_TRUE(img.savePng(path));
  PixelImage back;
  std::string error;
  ASSERT_TRUE(PixelImage::load(path, back, &error)) << error;
  EXPECT_EQ(back.width(), 3);
  EXPECT_EQ(back.height(), 2);
  EXPECT_EQ(back.pixel(0, 1), Color(1, 0, 0, 1));
  EXPECT_NEAR(back.pixel(2, 0).a, 0.5f, 0.01f);
  EXPECT_EQ(back.rgba(), img.rgba());
  std::filesystem::remove(path);
}

TEST(PixelImageTest, MissingFileSaysWhy) {
  PixelImage img;
  std::string error;
  EXPECT_FALSE(PixelImage::load("/nonexistent/x.png", img, &error));
  EXPECT_NE(error.find("/nonexistent/x.png"), std::string::npos);
}

std::string bigEndian(std::uint32_t v) {
  return {char(v >> 24), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
}

const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

// The signature and a header chunk for a picture of w x h (8-bit RGBA); no pixel data.
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
  return kPngSignature + bigEndian(13) + "IHDR" + bigEndian(w) + bigEndian(h) +
         std::string("\x08\x06\x00\x00\x00", 5) + bigEndian(0);
}

TEST(PixelImageTest, OnlyPngFilesOfBoundedSizeAreDecoded) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const std::vector<Case> cases = {
      // A few bytes the decoder took for an 8192 x 61952 picture: gigabytes of pixels.
      {"a PNM picture under a .png name", "P5 8192 61952 1\n", "not a PNG file"},
      {"a BMP file under a .png name", std::string("BM\x46\0\0\0\0\0\0\0\x36\0\0\0", 14),
       "not a PNG file"},
      {"a PNG header asking for 8192 x 61952", pngHeader(8192, 61952) + bigEndian(0) + "IEND",
       "8192x61952"},
      {"a PNG header asking for 4097 x 1", pngHeader(4097, 1) + bigEndian(0) + "IEND", "4097x1"},
      {"a PNG header with no pixels", pngHeader(0, 16) + bigEndian(0) + "IEND", "0x16"},
      // Found by fuzzing: the decoder grew its buffer to a chunk's declared 1 GB before reading.
      {"a chunk longer than the file",
       pngHeader(32, 32) + bigEndian(0x40000000) + "IDAT" + std::string(64, 'x'), "past the end"},
      {"no end chunk", pngHeader(32, 32), "before its end"},
  };
  const std::string path = std::string(WS_BINARY_DIR) + "/pixel-image-crafted.png";
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::binary) << c.bytes;
    PixelImage img;
    std::string error;
    EXPECT_FALSE(PixelImage::load(path, img, &error)) << c.what;
    EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  std::filesystem::remove(path);
}

TEST(PixelImageTest, PicturesUpToTheSideLimitLoad) {
  PixelImage wide(4096, 1, Color(0, 1, 0, 1));
  std::string path = std::string(WS_BINARY_DIR) + "/pixel-image-wide.png";
  ASSERT_TRUE(wide.savePng(path));
  PixelImage back;
  std::string error;
  EXPECT_TRUE(PixelImage::load(path, back, &error)) << error;
  EXPECT_EQ(back.width(), 4096);
  std::filesystem::remove(path);
}

TEST(PixelImageTest, GreySamplingIsBilinearAndClamped) {
  PixelImage img(2, 1);
  img.setPixel(0, 0, Color(0, 0, 0));
  img.setPixel(1, 0, Color(1, 1, 1));
  EXPECT_NEAR(img.sampleGray(0.25f, 0.5f), 0.25f, 0.01f);
  EXPECT_NEAR(img.sampleGray(-3, 0), 0, 1e-6f);
  EXPECT_NEAR(img.sampleGray(7, 1), 1, 1e-6f);
}

TEST(PixelImageTest, EveryBuiltinTextureExistsAndUnknownOnesDoNot) {
  for (const std::string& name : eng::BuiltinTextures::names()) {
    PixelImage img;
    EXPECT_TRUE(eng::BuiltinTextures::make(name, img)) << name;
    EXPECT_FALSE(img.empty()) << name;
  }
  PixelImage img;
  EXPECT_FALSE(eng::BuiltinTextures::make("builtin:nope", img));
}

TEST(PixelImageTest, BuiltinShapesCoverTheirInsideAndLeaveTheCornersClear) {
  struct Case {
    const char* name;
    float centre, top, corner;  // alpha at the middle, just under the top edge, a corner
  };
  const Case cases[] = {{"builtin:circle", 1, 1, 0}, {"builtin:ring", 0, 1, 0}, {"builtin:star", 1, 1, 0}};
  for (const Case& c : cases) {
    PixelImage img;
    ASSERT_TRUE(eng::BuiltinTextures::make(c.name, img));
    const int mid = img.width() / 2, h = img.height();
    EXPECT_NEAR(img.pixel(mid, mid).a, c.centre, 0.01f) << c.name;
    EXPECT_NEAR(img.pixel(mid, h - 1 - h / 16).a, c.top, 0.01f) << c.name;  // a star's upper point
    EXPECT_NEAR(img.pixel(0, 0).a, c.corner, 0.01f) << c.name;
  }
}

}  // namespace
