#pragma once
// A strip laid on a terrain along a path: a river, a road, a track. The path's points give x
// and z (their y is not used); the strip is `width` wide, its cross sections `step` apart along
// the path (and at every bend, so the edges stay mitred and unbroken), each with `across`
// vertices that sit `lift` above the ground under them, so it follows the ground across as well
// as along. Texture coordinates: u 0..1 across, v one unit per `width` along. Every other field
// is a MeshRenderer's. Built when it starts, from the terrain's heights; the object is drawn
// at its position, unrotated and unscaled.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

class TerrainRibbon : public MeshRenderer {
  WS_COMPONENT(TerrainRibbon)
 public:
  Ref<GameObject> terrain;  // the object with the TerrainRenderer
  std::vector<Vec3> path;   // world x, z of the centre line, in order
  float width = 10;         // metres
  float lift = 0.5f;        // metres above the ground
  float step = 10;          // metres between cross sections
  int across = 3;           // vertices per cross section, at least 2

  // The strip over any ground height function of world x, z (tests, tools).
  MeshData buildMesh(const std::function<float(float, float)>& groundAt) const;
  void rebuildOnTerrain();

  void onStart() override;
};

}  // namespace eng
