// Pictures on the CPU: PNG files round trip with the file's top row at the picture's top
// (rows are kept bottom first, as GL reads them), and grey sampling for height maps.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
