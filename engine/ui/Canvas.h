#pragma once
// The root of a screen's UI, drawn over the 3D view. It scales its reference resolution to the
// drawable size (by height unless told otherwise), so a layout made for 1920x1080 keeps its
// height on every screen and gains or loses width with the screen's shape. Canvases draw in
// ascending sort order (and their elements in hierarchy order); pointer events try the
// highest sort order first.
//
// A canvas placed at the root of the hierarchy has its transform driven (centre of the screen,
// uniform scale), so every element's world position reads in drawable pixels, as with the
// overlay canvases of common engines. A canvas below another canvas is an ordinary element.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace eng {

class Canvas : public Component {
  WS_COMPONENT(Canvas)
 public:
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 1;  // 0 width, 1 height
  int sortOrder = 0;

  // Drawable pixels per canvas unit for the world's current screen.
  float scaleFactor() const;
  // The canvas rectangle in canvas units, centred on the origin.
  UiRect rect() const;
  UiMatrix toScreen() const;
  // True when no canvas sits above this one in the hierarchy.
  bool isRootCanvas() const;
  // At the root of the hierarchy: centre of the screen and the scale factor, so that world
  // positions of elements read in drawable pixels.
  void driveTransform();

  void onEnable() override;
  void onDisable() override;

 private:
  Vec2 screenSize() const;
};

}  // namespace eng
