#pragma once
// Draws a level's terrain from its collision heights: the level file holds one height grid
// (the TerrainCollider's), and the TerrainRenderer on the same object takes its shape from it,
// so what the player sees is exactly what crashes the flyer.
#include "engine/core/Component.h"

namespace game {

class Terrainshape : public eng::Component {
  WS_COMPONENT(Terrainshape)
 public:
  void onCreate() override;
};

}  // namespace game
