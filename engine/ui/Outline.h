#pragma once
// Draws its element's graphic four more times behind itself, shifted diagonally by
// `effectDistance` and in `effectColor`: light text and shapes keep a dark edge on a light
// backdrop (snow, sky) and a light one on a dark backdrop. As the common engine's UI outline,
// the copies take the graphic's own alpha when `useGraphicAlpha` is set.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class UiMesh;

class Outline : public Component {
  WS_COMPONENT(Outline)
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};  // canvas units
  bool useGraphicAlpha = true;

  // `mesh` (in the element's units) with the outline's copies before it, into `out`.
  void outline(const UiMesh& mesh, UiMesh& out) const;
};

}  // namespace eng
