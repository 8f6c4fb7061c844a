// The remote configuration as it arrives from a server: a file read as the common file and as a
// menu-advert file into a fresh AdManager's settings, and a downloaded picture decoded as the
// house advert and the more-games pictures are.
#include <memory>
#include <string_view>

#include "engine/net/ImageDecoder.h"
#include "engine/net/XmlDocument.h"
#include "fuzz/targets/FuzzScratch.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/GameDataReader.h"
#include "game/promotion/MenuAdReader.h"

namespace fuzz {
namespace {

const char* const kCommonAddress = "https://config.example.com/ads2018/allcomman.xml";
const char* const kMenuAdAddress = "https://config.example.com/ads2018/Simulation.xml";
const char* const kApplicationId = "com.example.wingsuit";

std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

int fuzzConfig(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  eng::XmlDocument doc;
  (void)doc.parse(textOf(data, size));
  // Settings only: the reader writes fields and calls the rotation and pacing resets, none of
  // which needs the object in a world.
  game::AdManager ads;
  auto pushIds = [](const std::string& app, const std::string& project) { (void)(app.size() + project.size()); };
  game::GameDataReader::read(doc.child("GameData"), ads, kCommonAddress, pushIds);
  game::MenuAdReader::read(doc.child("games"), ads, kApplicationId, kMenuAdAddress, pushIds);
  return 0;
}

int fuzzAdImage(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  eng::ImageDecodeResult decoded = eng::ImageDecoder::decode(textOf(data, size));
  if (!decoded.ok) return 0;
  game::AdImage image = std::make_shared<const eng::PixelImage>(std::move(decoded.image));
  // The pop-ups read the corners of a picture and its middle.
  (void)image->pixel(0, 0);
  (void)image->pixel(image->width() - 1, image->height() - 1);
  (void)image->pixel(image->width() / 2, image->height() / 2);
  return 0;
}

}  // namespace fuzz
