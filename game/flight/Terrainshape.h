#pragma once
// Draws a level's terrain from its collision heights: the level names one height map, read
// once by the TerrainCollider, and the TerrainRenderer on the same object takes its shape from
// the collider's grid, so what the player sees is exactly what crashes the flyer.
//
// Contract names (scene files, stored data): class `Terrainshape`.
#include "engine/core/Component.h"

namespace game {

class Terrainshape : public eng::Component {
  WS_COMPONENT(Terrainshape)
 public:
  void onCreate() override;
};

}  // namespace game
