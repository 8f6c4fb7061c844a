#pragma once
// Turns pointer events into handler calls, per pointer, as the event systems of common engines
// do. The topmost raycast target under a press decides: the press goes to the nearest element
// from it up the hierarchy with a down handler (or else a click handler), and that element
// keeps the pointer (up, and click when released over it again) wherever the finger goes.
// Drags go to the nearest element with a drag handler once the pointer moved past the drag
// threshold; if that is not the pressed element, the press is let go (an up, no click), so a
// button inside a dragged list does not fire. Several pointers are routed independently.
#include <functional>
#include <map>

#include "engine/core/Ref.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class GameObject;

class PointerRouter {
 public:
  using Raycast = std::function<GameObject*(Vec2 screenPoint)>;

  explicit PointerRouter(Raycast raycast) : raycast_(std::move(raycast)) {}

  // `now`: unscaled seconds, recorded as the press time.
  void route(const PointerEvent& e, float now);
  // Lets every held pointer go (ups and drag ends sent), e.g. when the UI is torn down.
  void releaseAll();

  float dragThreshold = 10;  // drawable pixels

  bool isHeld(int pointerId) const;
  GameObject* pressedBy(int pointerId) const;
  GameObject* draggedBy(int pointerId) const;
  // The topmost element under the pointer at its last event (null for a lifted finger).
  GameObject* hoveredBy(int pointerId) const;

 private:
  struct State {
    PointerEventData data;
    Ref<GameObject> press, drag, enter, rawPress;
    bool held = false;
  };

  void down(State& s, Vec2 p, float now);
  void move(State& s, Vec2 p);
  void up(State& s, Vec2 p);
  void hover(State& s, GameObject* hit);
  void beginDragIfFar(State& s);
  static void refresh(State& s);

  Raycast raycast_;
  std::map<int, State> pointers_;
};

}  // namespace eng
