#include "engine/render/BuiltinTextures.h"

#include <algorithm>
#include <cmath>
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

// White shapes with soft (one pixel) edges in the alpha, for UI pictures tinted by colour.
PixelImage shape(int size, float (*coverage)(float x, float y)) {
  PixelImage img(size, size, Color(1, 1, 1, 0));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Centre-relative coordinates in -1..1; the coverage is a signed distance in those units.
      float u = (2.0f * static_cast<float>(x) + 1) / static_cast<float>(size) - 1;
      float v = (2.0f * static_cast<float>(y) + 1) / static_cast<float>(size) - 1;
      float d = coverage(u, v);
      float a = std::clamp(0.5f - d * static_cast<float>(size) * 0.5f, 0.0f, 1.0f);
      img.setPixel(x, y, Color(1, 1, 1, a));
    }
  return img;
}

float disc(float x, float y) { return std::sqrt(x * x + y * y) - 0.98f; }
float ring(float x, float y) { return std::fabs(std::sqrt(x * x + y * y) - 0.86f) - 0.12f; }

// A five-pointed star, point up: distance to the star polygon's edges (negative inside).
float star(float x, float y) {
  const float pi = 3.14159265f;
  float angle = std::atan2(x, y);  // 0 at the top
  float r = std::sqrt(x * x + y * y);
  float sector = 2 * pi / 5;
  float a = std::fmod(std::fabs(angle) + sector / 2, sector) - sector / 2;
  // Between an outer point (radius 0.98) and an inner corner (radius 0.42) the edge is straight.
  float outer = 0.98f, inner = 0.42f;
  float px = r * std::cos(a), py = r * std::fabs(std::sin(a));
  float ex = inner * std::cos(sector / 2) - outer, ey = inner * std::sin(sector / 2);
  float len = std::sqrt(ex * ex + ey * ey);
  // Signed distance of (px, py) to the line from (outer, 0) along (ex, ey).
  return ((px - outer) * ey - py * ex) / len;
}

}  // namespace

std::vector<std::string> BuiltinTextures::names() {
  return {"builtin:white", "builtin:black", "builtin:grey", "builtin:checker",
          "builtin:grid",  "builtin:grain", "builtin:sky",  "builtin:circle",
          "builtin:ring",  "builtin:star"};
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
  else if (n == "circle") out = shape(128, disc);
  else if (n == "ring") out = shape(128, ring);
  else if (n == "star") out = shape(128, star);
  else return false;
  return true;
}

}  // namespace eng
