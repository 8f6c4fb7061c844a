#pragma once
// A height-field ground: a grid over x in [0, size.x], z in [0, size.z] from its object's
// position (the corner), heights up to size.y from a grey height map picture ("heightMap") or
// from seeded noise, coloured in bands by height and slope (grass low, rock high and on steep
// slopes, snow on top) and lit like everything else.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/TerrainTiles.h"

namespace eng {

class TerrainRenderer : public Component {
  WS_COMPONENT(TerrainRenderer)
 public:
  Vec3 size{1000, 200, 1000};
  int cells = 128;          // grid cells along each side
  AssetPath heightMap;      // grey PNG: black 0, white size.y
  int seed = 1;             // noise, when there is no height map
  float noiseScale = 0.004f;  // noise features per metre
  int octaves = 5;
  float edgeFalloff = 0;    // metres: noise heights sink to 0 towards the field's edges, so
                            // hills end in the plain instead of a cut wall (0: no falloff)
  Color grassColor{0.32f, 0.52f, 0.24f, 1};
  Color rockColor{0.47f, 0.44f, 0.41f, 1};
  Color snowColor{0.95f, 0.96f, 0.98f, 1};
  float rockHeight = 0.45f;  // fractions of size.y where the bands begin
  float snowHeight = 0.75f;
  float rockSlope = 0.75f;   // a normal's y below this is rock at any height
  std::string materialName;  // "material": a shared library material instead of the own one
  AssetPath texture;         // detail texture over the bands
  float textureTiling = 40;  // texture repeats across the field
  bool visible = true;

  // Height of the ground in the terrain's own space (x, z from the corner).
  float localHeight(float x, float z) const;
  // World height under a world point (the terrain is not rotated or scaled).
  float heightAt(float worldX, float worldZ) const;
  // Heights from code instead of noise or a picture; local x, z in metres.
  void setHeightFunction(std::function<float(float, float)> fn);
  void rebuild() {
    mesh_.reset();
    tiles_.reset();
  }

  // The whole grid as one mesh.
  const std::shared_ptr<const MeshData>& meshData();
  // The same grid in tiles with levels of detail, as it is drawn.
  const TerrainTiles& tiles();
  MaterialPtr material();

  void onEnable() override;
  void onDisable() override;

 private:
  float noiseHeight(float x, float z) const;
  float edgeFade(float x, float z) const;  // 0 at the edges .. 1 from edgeFalloff inwards
  int gridCells() const { return std::clamp(cells, 1, 2048); }
  void loadHeightMap() const;

  std::function<float(float, float)> heightFn_;
  std::shared_ptr<const MeshData> mesh_;
  std::unique_ptr<TerrainTiles> tiles_;
  MaterialPtr material_;
  mutable std::shared_ptr<class PixelImage> heightImage_;
  mutable bool heightImageTried_ = false;
};

}  // namespace eng
