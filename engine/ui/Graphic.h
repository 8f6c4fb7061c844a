#pragma once
// Something a canvas draws in its element's rectangle: a colour (with alpha), a tint set by
// the element's state (a pressed or disabled button), and whether it catches pointers. Image
// and Text derive from it; on its own it draws nothing but still catches pointers, which
// makes an invisible touch area.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/Tweenable.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRect.h"

namespace eng {

class RectTransform;

class Graphic : public Component, public OpacityTweenable {
  WS_COMPONENT(Graphic)
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // Multiplied into the colour; set by a button for its state.
  void setTint(const Color& c) { tint_ = c; }
  const Color& tint() const { return tint_; }
  // Colour times tint: what the vertices get before a canvas group's alpha.
  Color effectiveColor() const;

  // Triangles in the element's units for its rectangle, with `alpha` multiplied into the
  // colour. pixelScale is drawable pixels per unit (text picks its glyph size from it).
  virtual void buildMesh(const UiRect& rect, float pixelScale, float alpha, UiMesh& out);

  RectTransform* rectTransform() const;
  // Component-wise product of two colours.
  static Color multiply(const Color& a, const Color& b);

  float tweenOpacity() const override { return color.a; }
  void setTweenOpacity(float opacity) override { color.a = opacity; }

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace eng
