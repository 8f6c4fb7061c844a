/*
 * Holds the colour handling that graphics share: the vertex colour is the product of colour and
 * tint, alpha included, so tint alpha 0.5 on colour alpha 0.8 gives 0.4.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Color Graphic::multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Graphic::effectiveColor() const { return multiply(color, tint_); }

void Graphic::buildMesh(const UiRect&, float, float, UiMesh&) {}

RectTransform* Graphic::rectTransform() const { return gameObject().getComponent<RectTransform>(); }

WS_REGISTER(Graphic) {
  t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace eng
