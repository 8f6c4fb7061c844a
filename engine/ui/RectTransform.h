#pragma once
// The rectangle of a UI element, as in common engines: anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), the anchored position (the pivot's offset from
// the anchors' reference point) and the size delta (size beyond the anchors' span).
//
// It works with the object's Transform: the transform's local position is the pivot relative
// to the parent's pivot, so `localPosition = anchorReference + anchoredPosition`. Code may move
// an element through either (tweens slide pages by local x and y). The two views are
// reconciled once a frame before pointer events and again before drawing, and whenever a
// screen-space query below runs: if anchoredPosition was assigned it wins, otherwise a changed
// local position is taken over; at the first reconciliation a non-zero local position (set by
// the scene or by code before the element was ever laid out) wins. When the parent's size
// changes (a new screen), the anchored position stays and the local position follows.
// Local scale and rotation about z come from the transform.
//
// An object under a canvas without a RectTransform covers its parent's rectangle, offset by
// its local position.
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace eng {

class Canvas;
class GameObject;

class RectTransform : public Component {
  WS_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0};
  Vec2 sizeDelta{100};

  // Relative to the own pivot, in the element's units (canvas units unless scaled).
  UiRect rect() const;
  UiRect parentRect() const;
  Vec2 anchorReference(const UiRect& parentRect) const;
  // The element's units to drawable pixels.
  UiMatrix localToScreen();
  // Drawable pixels of the corners: lower-left, upper-left, upper-right, lower-right.
  std::array<Vec2, 4> screenCorners();
  // The root canvas this element is drawn on (null when there is none).
  Canvas* canvas() const;

  // Sets anchoredPosition and the transform's local position together, now.
  void setAnchoredPosition(Vec2 p);
  // Reconciles anchoredPosition with the transform for the parent's current rectangle.
  void sync();
  void syncWith(const UiRect& parentRect);

  // --- the hierarchy walk shared by the UI system and the queries above
  // One step down: the child's rectangle and matrix from its parent's (syncing its
  // RectTransform, if it has one).
  static void layoutChild(GameObject& child, const UiRect& parentRect, const UiMatrix& parentM,
                          UiRect& outRect, UiMatrix& outM);
  static UiRect rectOf(const GameObject& obj);
  static UiMatrix localToScreenOf(GameObject& obj);
  // The root canvas of obj (itself included), or null.
  static Canvas* rootCanvasOf(const GameObject& obj);

 private:
  bool synced_ = false;
  Vec2 lastLocal_{0};
  Vec2 lastAnchored_{0};
};

}  // namespace eng
