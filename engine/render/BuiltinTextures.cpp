#include "engine/render/BuiltinTextures.h"

#include <cstdint>

namespace eng {
namespace {

PixelImage checker(int size, int cells, Color a, Color b) {
  PixelImage img(size, size);
  int cell = size / cells;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) img.setPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
  return img;
}

PixelImage grid(int size) {
  PixelImage img(size, size, Color(0.8f, 0.8f, 0.8f));
  for (int i = 0; i < size; ++i)
    for (int k : {0, size - 1}) {
      img.setPixel(i, k, Color(0.35f, 0.35f, 0.35f));
      img.setPixel(k, i, Color(0.35f, 0.35f, 0.35f));
    }
  return img;
}

// A fixed hash, so the grain is the same on every run without touching the world's random.
PixelImage grain(int size) {
  PixelImage img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
      h ^= h >> 13;
      h *= 0x5bd1e995u;
      h ^= h >> 15;
      float v = 0.85f + 0.15f * static_cast<float>(h & 0xffu) / 255.0f;
      img.setPixel(x, y, Color(v, v, v));
    }
  return img;
}

PixelImage skyGradient(int height) {
  PixelImage img(1, height);
  for (int y = 0; y < height; ++y) {
    float t = static_cast<float>(y) / static_cast<float>(height - 1);
    img.setPixel(0, y, lerp(Color(0.75f, 0.85f, 0.95f), Color(0.25f, 0.45f, 0.85f), t));
  }
  return img;
}

}  // namespace

std::vector<std::string> BuiltinTextures::names() {
  return {"builtin:white", "builtin:black", "builtin:grey", "builtin:checker",
          "builtin:grid",  "builtin:grain", "builtin:sky"};
}

bool BuiltinTextures::make(const std::string& name, PixelImage& out) {
  std::string n = isBuiltin(name) ? name.substr(std::string(kPrefix).size()) : name;
  if (n == "white") out = PixelImage(4, 4, Color(1, 1, 1, 1));
  else if (n == "black") out = PixelImage(4, 4, Color(0, 0, 0, 1));
  else if (n == "grey") out = PixelImage(4, 4, Color(0.5f, 0.5f, 0.5f, 1));
  else if (n == "checker") out = checker(64, 8, Color(0.9f, 0.9f, 0.9f), Color(0.3f, 0.3f, 0.3f));
  else if (n == "grid") out = grid(64);
  else if (n == "grain") out = grain(128);
  else if (n == "sky") out = skyGradient(64);
  else return false;
  return true;
}

}  // namespace eng
