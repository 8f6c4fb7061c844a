#pragma once
// A scroll bar, as in common engines: a value 0..1 that places the handle along its track
// (the handle's parent rectangle) and scrolls a content rectangle inside its viewport (the
// content's parent unless `viewport` is set). Pressing the track jumps the handle there;
// dragging moves it, from the first move. Value 0 shows the content's start: its left edge
// for LeftToRight, its bottom for BottomToTop (so a vertical list that reads from the top
// starts at value 1), and mirrored for the reversed directions.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerDownHandler.h"

namespace eng {

class RectTransform;

enum class ScrollbarDirection {
  LeftToRight = 0,
  RightToLeft = 1,
  BottomToTop = 2,
  TopToBottom = 3
};

template <>
struct FieldCodec<ScrollbarDirection> {
  static void read(const nlohmann::json& j, ScrollbarDirection& out, FieldContext&);
};

class Scrollbar : public Component, public PointerDownHandler, public DragHandler {
  WS_COMPONENT(Scrollbar)
 public:
  Ref<RectTransform> handleRect;
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
  float size = 0.2f;            // the handle's share of the track, 0..1
  bool sizeFromContent = true;  // size = viewport / content along the axis
  bool interactable = true;
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to 0..1; moves handle and content at once and tells listeners of a change.
  void setValue(float v);
  // Places handle and content for the current value (also done every late frame).
  void apply();

  void onPointerDown(PointerEventData& data) override;
  void onDrag(PointerEventData& data) override;
  void onStart() override;
  void onLateFrame() override;

 private:
  bool vertical() const;
  bool reversed() const;
  void placeContent();
  void placeHandle();
  void valueFromPointer(Vec2 screenPoint, const PointerEventData& data);

  float value_ = 0;
  float grabOffset_ = 0;  // pointer minus handle centre along the axis, in track units
};

}  // namespace eng
