// Downloaded pictures: PNG and JPEG told apart by their bytes, whatever type they were served
// as; decoded bottom row first (pixel (0, 0) is the lower-left corner); too large, other
// formats and broken bodies are errors.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "engine/net/ImageDecoder.h"

using namespace eng;
using testing_support::HttpRoute;
using testing_support::NetFixture;

namespace {

using Shade = std::function<Color(int x, int yFromTop)>;

// stb calls this with one piece of the file at a time, perhaps many times per picture, so each
// piece is added to the string behind `ctx`, never assigned over it.
void append(void* ctx, void* data, int size) {
  static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Pixels as a picture file holds them: top row first.
std::vector<std::uint8_t> rows(int w, int h, const Shade& shade) {
  std::vector<std::uint8_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color c = shade(x, y);
      // The cast cuts off the fraction: 0.5 gives 127.5, stored as 127, which reads back as about
      // 0.498. Comparisons therefore need a tolerance even for lossless PNG. Four bytes are pushed
      // per pixel, which is what the component count 4 in encode() expects.
      for (float v : {c.r, c.g, c.b, c.a}) px.push_back(static_cast<std::uint8_t>(v * 255));
    }
  return px;
}

enum class Encoding { Png, Jpeg, Bmp };

std::string encode(Encoding e, int w, int h, const Shade& shade) {
  std::string out;
  auto px = rows(w, h, shade);
  switch (e) {
    // Only the PNG writer takes a row stride, in bytes: the rows are packed without padding, so it
    // is w * 4.
    case Encoding::Png: stbi_write_png_to_func(append, &out, w, h, 4, px.data(), w * 4); break;
    // JPEG stores no alpha, so the fourth component is dropped here. Quality 95 keeps the colours
    // close, but not exact.
    case Encoding::Jpeg: stbi_write_jpg_to_func(append, &out, w, h, 4, px.data(), 95); break;
    case Encoding::Bmp: stbi_write_bmp_to_func(append, &out, w, h, 4, px.data()); break;
  }
  return out;
}

// One grey for every pixel, for tests where only the format and the size of the picture matter.
std::string flat(Encoding e, int w, int h) {
  return encode(e, w, h, [](int, int) { return Color(0.5f, 0.5f, 0.5f, 1); });
}

// Alpha is left out of the comparison; the JPEG test checks it on its own.
void expectColor(const Color& got, const Color& want, float tolerance) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kWhite(1, 1, 1, 1),
    kBlack(0, 0, 0, 1), kYellow(1, 1, 0, 1);

// 1x1 GIF: a picture stb could read, but not one of ours.
const char kGifBytes[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                         "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                         "\x02\x02\x44\x01\x00;";
// The bytes contain zeros, so the length comes from the array, less its closing terminator. Built
// from the pointer alone, the string would end at the first zero, right after "GIF89a\x01".
const std::string kGif(kGifBytes, sizeof kGifBytes - 1);

}  // namespace

TEST(ImageDecoder, APngDecodesBottomRowFirst) {
  // Top row red green blue, bottom row white black yellow.
  std::string png = encode(Encoding::Png, 3, 2, [](int x, int y) {
    // Both arrays are indexed by x, so they need exactly as many entries as the picture is wide,
    // here 3.
    const Color top[] = {kRed, kGreen, kBlue}, bottom[] = {kWhite, kBlack, kYellow};
    return y == 0 ? top[x] : bottom[x];
  });
  ASSERT_EQ(ImageDecoder::sniff(png), ImageFormat::Png);
  ImageDecodeResult r = ImageDecoder::decode(png);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.image.width(), 3);
  EXPECT_EQ(r.image.height(), 2);
  expectColor(r.image.pixel(0, 0), kWhite, 0.01f);  // the lower-left corner, the pivot
  expectColor(r.image.pixel(2, 0), kYellow, 0.01f);
  // Image rows count up from the bottom, file rows down from the top: file row 0 of a picture 2
  // high is image row 2 - 1 - 0 = 1.
  expectColor(r.image.pixel(0, 1), kRed, 0.01f);
  expectColor(r.image.pixel(2, 1), kBlue, 0.01f);
}

TEST(ImageDecoder, AJpegDecodesBottomRowFirst) {
  // The colour changes at row 8, on the border between JPEG's 8x8 blocks, so each block holds a
  // single colour and the edge does not smear into the pixels read below.
  std::string jpeg = encode(Encoding::Jpeg, 16, 16, [](int, int y) { return y < 8 ? kRed : kBlue; });
  ASSERT_EQ(ImageDecoder::sniff(jpeg), ImageFormat::Jpeg);
  ImageDecodeResult r = ImageDecoder::decode(jpeg);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.image.width(), 16);
  EXPECT_EQ(r.image.height(), 16);
  // Row 2 from the bottom is row 13 from the top, in the blue half; row 13 from the bottom is row
  // 2 from the top, in the red half. The wide tolerance allows for JPEG's loss.
  expectColor(r.image.pixel(3, 2), kBlue, 0.15f);
  expectColor(r.image.pixel(3, 13), kRed, 0.15f);
  // The file has no alpha to read, so the decoder has to supply full opacity itself.
  EXPECT_NEAR(r.image.pixel(3, 2).a, 1, 1e-6);
}

TEST(ImageDecoder, SidesUpTo2048PixelsDecode) {
  struct Size {
    int w, h;
    bool ok;
  };
  // Each side is tried at the limit and one pixel past it while the other side stays 1, so width
  // and height are both shown to be checked and the pictures stay small.
  for (Encoding e : {Encoding::Png, Encoding::Jpeg})
    for (Size s : {Size{2048, 1, true}, Size{1, 2048, true}, Size{2049, 1, false}, Size{1, 2049, false}}) {
      SCOPED_TRACE(std::string(e == Encoding::Png ? "png " : "jpeg ") + std::to_string(s.w) + "x" + std::to_string(s.h));
      ImageDecodeResult r = ImageDecoder::decode(flat(e, s.w, s.h));
      EXPECT_EQ(r.ok, s.ok) << r.error;
      if (s.ok) EXPECT_EQ(r.image.width() * r.image.height(), s.w * s.h);
      else EXPECT_NE(r.error.find("larger than 2048x2048"), std::string::npos) << r.error;
    }
}

TEST(ImageDecoder, AnythingButAWholePngOrJpegIsAnError) {
  std::string png = flat(Encoding::Png, 8, 8);
  std::string jpeg = flat(Encoding::Jpeg, 8, 8);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The rows fail at different depths: some have no known signature, some are readable formats
  // that are not accepted, and the rest start like a PNG (its signature is 8 bytes) or a JPEG (ff
  // d8 ff) and break off or turn to noise afterwards. Recognising the first bytes is therefore not
  // enough for success.
  const Case cases[] = {
      {"an html page", "<!DOCTYPE html><html><body>Not Found</body></html>"},
      {"empty", ""},
      {"a gif", kGif},
      {"a bmp", flat(Encoding::Bmp, 4, 4)},
      {"png cut short", png.substr(0, png.size() / 2)},
      {"png header only", png.substr(0, 8)},
      {"png signature then noise", png.substr(0, 8) + std::string(200, '\x5a')},
      {"jpeg cut short", jpeg.substr(0, 20)},
      {"jpeg marker then noise", "\xff\xd8\xff" + std::string(200, '\x11')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageDecodeResult r = ImageDecoder::decode(c.bytes);
    // A failure has to show in all three places, so a caller who looks only at the image finds it
    // empty and not half decoded.
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.image.empty());
  }
}

class DownloadedImageTest : public NetFixture {};

TEST_F(DownloadedImageTest, TheBodyNotTheServedTypeDecidesWhatDecodes) {
  HttpRoute pictureAsPage;
  // The bottom row is green, so green at (0, 0) below shows that the picture was decoded, and the
  // right way up.
  pictureAsPage.body = encode(Encoding::Png, 2, 2, [](int, int y) { return y == 0 ? kRed : kGreen; });
  pictureAsPage.contentType = "text/html";
  HttpRoute pageAsPicture;
  pageAsPicture.body = "<html><body>Moved</body></html>";
  pageAsPicture.contentType = "image/png";
  server.route("/menu-ad.png", pictureAsPage);
  server.route("/broken.png", pageAsPicture);

  WebResult picture = fetch(server.url("/menu-ad.png"), WebBody::Image);
  ASSERT_TRUE(picture.ok) << picture.error;
  ImageDecodeResult decoded = ImageDecoder::decode(picture.body);
  ASSERT_TRUE(decoded.ok) << decoded.error;
  expectColor(decoded.image.pixel(0, 0), kGreen, 0.01f);

  WebResult page = fetch(server.url("/broken.png"), WebBody::Image);
  // The transfer itself succeeds, since the web system does not judge what an image body contains.
  // The refusal comes from the decoder, one step later.
  ASSERT_TRUE(page.ok) << page.error;
  ImageDecodeResult refused = ImageDecoder::decode(page.body);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "not a PNG or JPEG picture");
}
