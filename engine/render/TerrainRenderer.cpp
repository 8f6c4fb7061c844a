/*
 * Turns a height source into a coloured ground mesh and the tiles cut from it. localHeight() picks
 * the source, and both the mesh and heightAt() go through it. The mesh, its tiles and the material
 * are made on first request and cached, tiles being dependent on the mesh they were cut from.
 * While enabled, the component is listed in the world's RenderScene.
 */
#include "engine/render/TerrainRenderer.h"

#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderScene.h"

namespace eng {

WS_REGISTER(TerrainRenderer) {
  t.field("size", &TerrainRenderer::size)
      .field("cells", &TerrainRenderer::cells)
      .field("heightMap", &TerrainRenderer::heightMap)
      .field("seed", &TerrainRenderer::seed)
      .field("noiseScale", &TerrainRenderer::noiseScale)
      .field("octaves", &TerrainRenderer::octaves)
      .field("edgeFalloff", &TerrainRenderer::edgeFalloff, NumberRange::atLeast(0))
      .field("grassColor", &TerrainRenderer::grassColor)
      .field("rockColor", &TerrainRenderer::rockColor)
      .field("snowColor", &TerrainRenderer::snowColor)
      .field("rockHeight", &TerrainRenderer::rockHeight)
      .field("snowHeight", &TerrainRenderer::snowHeight)
      .field("rockSlope", &TerrainRenderer::rockSlope)
      .field("material", &TerrainRenderer::materialName)
      .field("texture", &TerrainRenderer::texture)
      .field("textureTiling", &TerrainRenderer::textureTiling)
      .field("visible", &TerrainRenderer::visible);
}

namespace {

// Value noise from a fixed integer hash: the same hills on every run for the same seed.
float lattice(int x, int z, int seed) {
  // Unsigned arithmetic, so negative coordinates and overflow wrap in a defined way.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(z) * 0xd8163841u ^
                    static_cast<std::uint32_t>(seed) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x85ebca6bu;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Slope is zero at 0 and 1, so neighbouring noise cells meet without a crease.
float smooth(float t) { return t * t * (3 - 2 * t); }

// Blends the four lattice values around the point. floor() rather than a plain cast keeps the
// fractions in 0..1 for negative coordinates too.
float valueNoise(float x, float z, int seed) {
  float fx = std::floor(x), fz = std::floor(z);
  int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  float tx = smooth(x - fx), tz = smooth(z - fz);
  float a = lattice(ix, iz, seed), b = lattice(ix + 1, iz, seed);
  float c = lattice(ix, iz + 1, seed), d = lattice(ix + 1, iz + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

// A ramp from 0 to 1 centred on the edge: with edge 0.5 and width 0.08 it leaves 0 at 0.46 and
// reaches 1 at 0.54.
float band(float v, float edge, float width) { return clamp01((v - edge) / width + 0.5f); }

Vec4 mix(const Color& a, const Color& b, float t) { return glm::mix(a.vec(), b.vec(), t); }

}  // namespace

float TerrainRenderer::noiseHeight(float x, float z) const {
  float sum = 0, amp = 1, total = 0, freq = noiseScale;
  for (int o = 0; o < std::max(1, octaves); ++o) {
    // Each octave gets its own seed, so the layers do not repeat one pattern at different scales.
    sum += valueNoise(x * freq, z * freq, seed + o * 131) * amp;
    total += amp;
    amp *= 0.5f;
    freq *= 2;
  }
  float h = sum / total;  // 0..1, bunched around the middle
  // Stretches 0.2..0.8 to the full range; a middling 0.5 stays 0.5 and is then squared to 0.25 of
  // the height.
  h = clamp01((h - 0.2f) / 0.6f);
  return h * h * size.y * edgeFade(x, z);  // flatter valleys, steeper peaks
}

float TerrainRenderer::edgeFade(float x, float z) const {
  if (edgeFalloff <= 0) return 1;
  // Negative outside the terrain, which the clamp turns into 0. With a falloff of 20, a point 5
  // from the edge gives 0.25, smoothed to about 0.16.
  const float toEdge = std::min(std::min(x, size.x - x), std::min(z, size.z - z));
  return smooth(clamp01(toEdge / edgeFalloff));
}

void TerrainRenderer::loadHeightMap() const {
  // Set first, so a missing or unreadable image is tried once and the noise serves from then on.
  heightImageTried_ = true;
  if (heightMap.empty()) return;
  auto img = std::make_shared<PixelImage>();
  std::string error;
  if (PixelImage::load(world().contentDir() + "/" + heightMap.path, *img, &error)) heightImage_ = img;
  else Log::errorf("terrain ", gameObject().path(), ": ", error);
}

// A set function wins over the image, and the image over the noise. The edge falloff shapes the
// noise alone.
float TerrainRenderer::localHeight(float x, float z) const {
  if (heightFn_) return heightFn_(x, z);
  if (!heightImageTried_) loadHeightMap();
  if (heightImage_)
    return heightImage_->sampleGray(size.x > 0 ? x / size.x : 0, size.z > 0 ? z / size.z : 0) * size.y;
  return noiseHeight(x, z);
}

// Asks the height source directly, not the mesh triangles, and takes only the position from the
// transform.
float TerrainRenderer::heightAt(float worldX, float worldZ) const {
  Vec3 origin = transform().position();
  return origin.y + localHeight(worldX - origin.x, worldZ - origin.z);
}

void TerrainRenderer::setHeightFunction(std::function<float(float, float)> fn) {
  heightFn_ = std::move(fn);
  rebuild();
}

const TerrainTiles& TerrainRenderer::tiles() {
  // A missing mesh also makes the tiles stale, since they are cut from it.
  if (!tiles_ || !mesh_) {
    int n = gridCells();
    tiles_ = std::make_unique<TerrainTiles>(*meshData(), n, n);
  }
  return *tiles_;
}

const std::shared_ptr<const MeshData>& TerrainRenderer::meshData() {
  if (mesh_) return mesh_;
  tiles_.reset();
  int n = gridCells();
  MeshData m = MeshShapes::terrain({size.x, size.z}, n, n, [this](float x, float z) { return localHeight(x, z); });
  m.colors.resize(m.positions.size());
  // Keeps a terrain of zero height from dividing by zero.
  float top = size.y > 0 ? size.y : 1;
  for (size_t i = 0; i < m.positions.size(); ++i) {
    float h = m.positions[i].y / top;
    // The arguments are swapped to make the ramp rise as the normal tilts: with rockSlope 0.8, a
    // normal y of 0.85 gives 0 and 0.75 gives 1.
    float steep = band(rockSlope, m.normals[i].y, 0.1f);  // 1 where the slope is steep
    float rock = std::max(band(h, rockHeight, 0.08f), steep);
    // The steepest slopes keep 30% of their snow, so rock shows through.
    float snow = band(h, snowHeight, 0.06f) * (1 - 0.7f * steep);
    Vec4 c = mix(grassColor, rockColor, rock);
    m.colors[i] = glm::mix(c, snowColor.vec(), snow);
    m.uvs[i] *= textureTiling;
  }
  mesh_ = std::make_shared<const MeshData>(std::move(m));
  return mesh_;
}

MaterialPtr TerrainRenderer::material() {
  if (material_) return material_;
  if (!materialName.empty()) material_ = RenderScene::of(world()).materials().get(materialName);
  if (!material_) {
    material_ = std::make_shared<Material>(gameObject().name() + " ground");
    material_->setMainTexture(texture.empty() ? "builtin:grain" : texture.path);
  }
  return material_;
}

void TerrainRenderer::onEnable() { RenderScene::of(world()).terrains.add(this); }

void TerrainRenderer::onDisable() {
  if (auto* s = world().system<RenderScene>()) s->terrains.remove(this);
}

}  // namespace eng
