/*
 * Builds an outlined mesh by appending four shifted, recoloured copies run by run, then the
 * original last so that it lies on top. `out` is cleared before `mesh` is read, so the two must be
 * different objects.
 */
#include "engine/ui/Outline.h"

#include "engine/ui/UiMesh.h"

namespace eng {

void Outline::outline(const UiMesh& mesh, UiMesh& out) const {
  out.clear();
  const Vec2 d = effectDistance;
  const Vec2 shifts[] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  const auto& source = mesh.vertices();
  for (const Vec2& shift : shifts) {
    for (const UiMesh::Run& run : mesh.runs()) {
      size_t first = out.vertices().size();
      out.addVertices(run.texture, source.data() + run.first, run.count);
      for (size_t i = first; i < out.vertices().size(); ++i) {
        UiVertex& v = out.vertices()[i];
        // With effect alpha 0.5, a vertex at alpha 0.4 gets a copy at 0.2, so the outline fades
        // with the graphic.
        float alpha = useGraphicAlpha ? effectColor.a * v.color.a : effectColor.a;
        v.pos += shift;
        v.color = Color(effectColor.r, effectColor.g, effectColor.b, alpha);
      }
    }
  }
  out.append(mesh);
}

WS_REGISTER(Outline) {
  t.field("effectColor", &Outline::effectColor)
      .field("effectDistance", &Outline::effectDistance)
      .field("useGraphicAlpha", &Outline::useGraphicAlpha);
}

}  // namespace eng
