/*
 * Keeps one value between 0 and 1 and derives from it the handle's anchors and the content's
 * anchored position. Presses and drags are converted to a value in the track's local space and go
 * through setValue, which places both rectangles and then notifies. The same placement runs at
 * start and every late frame, so changed fields or content sizes take effect without a
 * notification. Content comes before the handle because placing it may recompute the size the
 * handle uses.
 */
#include "engine/ui/Scrollbar.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NamedEnum.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {
namespace {

// The result indexes a Vec2: 0 is x, 1 is y, and 1 minus it is the cross axis.
int axisOf(bool vertical) { return vertical ? 1 : 0; }

}  // namespace

void FieldCodec<ScrollbarDirection>::read(const nlohmann::json& j, ScrollbarDirection& out,
                                          FieldContext&) {
  using D = ScrollbarDirection;
  readNamedEnum(j, out,
                {{"LeftToRight", D::LeftToRight},
                 {"RightToLeft", D::RightToLeft},
                 {"BottomToTop", D::BottomToTop},
                 {"TopToBottom", D::TopToBottom}});
}

bool Scrollbar::vertical() const {
  return direction == ScrollbarDirection::BottomToTop ||
         direction == ScrollbarDirection::TopToBottom;
}

bool Scrollbar::reversed() const {
  return direction == ScrollbarDirection::RightToLeft ||
         direction == ScrollbarDirection::TopToBottom;
}

void Scrollbar::setValue(float v) {
  v = clamp01(v);
  // Compared after clamping, so setting 1.5 on a bar already at 1 stays silent. Listeners run last
  // and see the new value with both rectangles placed.
  bool changed = v != value_;
  value_ = v;
  apply();
  if (changed) onValueChanged(value_);
}

void Scrollbar::apply() {
  // The "value" field is registered on value_ itself, so a loaded number has not been through
  // setValue's clamp.
  value_ = clamp01(value_);
  placeContent();
  placeHandle();
}

void Scrollbar::placeContent() {
  RectTransform* c = content.get();
  if (!c) return;
  Transform* parent = c->transform().parent();
  RectTransform* view = viewport.get();
  if (!view && parent) view = parent->gameObject().getComponent<RectTransform>();
  UiRect viewRect = view ? view->rect() : c->parentRect();
  c->sync();
  int a = axisOf(vertical());
  Vec3 lp = c->transform().localPosition();
  UiRect r = c->rect();
  float lo = (a ? lp.y : lp.x) + (a ? r.yMin() : r.xMin());  // content edges in the viewport
  float len = a ? r.height : r.width;
  float viewLo = a ? viewRect.yMin() : viewRect.xMin();
  float viewLen = a ? viewRect.height : viewRect.width;
  // A view of 100 over a content of 400 gives 0.25; a content shorter than the view gives 1. An
  // empty content leaves size as it was.
  if (sizeFromContent && len > 0) size = clamp01(viewLen / len);
  // With a view of 100 and a content of 400 this is 300. At v 0.5 a horizontal content starts 150
  // left of the view's left edge; at v 1 a vertical one starts 300 below the view's bottom, so the
  // tops meet.
  float hidden = len - viewLen > 0 ? len - viewLen : 0;
  float v = reversed() ? 1 - value_ : value_;
  // Horizontal: value 0 puts the left edges together, 1 the right ones. Vertical: value 1
  // puts the top edges together, 0 the bottom ones; a content shorter than the view keeps
  // its top (or left) edge at the view's.
  float wantLo = a ? viewLo + viewLen - len + (1 - v) * hidden : viewLo - v * hidden;
  Vec2 shift{0};
  shift[a] = wantLo - lo;
  // Moving by the difference works for any anchors and pivot of the content, and a content already
  // in place is not set again.
  if (shift != Vec2(0)) c->setAnchoredPosition(c->anchoredPosition + shift);
}

void Scrollbar::placeHandle() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  int a = axisOf(vertical());
  float s = clamp01(size);
  float v = reversed() ? 1 - value_ : value_;
  // With s 0.2 the low edge runs from 0 to 0.8, so the handle never leaves the track; v 0.5 gives
  // anchors 0.4 to 0.6.
  float lo = v * (1 - s);
  h->anchorMin[a] = lo;
  h->anchorMax[a] = lo + s;
  h->anchorMin[1 - a] = 0;
  h->anchorMax[1 - a] = 1;
}

// The inverse of placeHandle: finds the value that puts the handle's centre under the pointer,
// less the grab offset. Without a handle or a track, or when the track's matrix cannot be
// inverted, the value stays.
void Scrollbar::valueFromPointer(Vec2 screenPoint, const PointerEventData& data) {
  RectTransform* h = handleRect.get();
  Transform* trackT = h ? h->transform().parent() : nullptr;
  RectTransform* track = trackT ? trackT->gameObject().getComponent<RectTransform>() : nullptr;
  if (!track) return;
  Vec2 local;
  if (!RectTransformUtility::screenPointToLocalPointInRectangle(*track, screenPoint,
                                                                data.pressEventCamera, local))
    return;
  int a = axisOf(vertical());
  UiRect r = track->rect();
  float len = a ? r.height : r.width;
  float s = clamp01(size);
  float travel = len * (1 - s);
  float start = (a ? r.yMin() : r.xMin()) + len * s * 0.5f;
  // On a track from -50 to 50 with s 0.2, travel is 80 and start -40, so a pointer at 0 gives 0.5.
  // A handle that fills the track has no travel and would divide by zero. Overshoot past the ends
  // is clamped by setValue.
  float t = travel > 0 ? (local[a] - grabOffset_ - start) / travel : 0;
  setValue(reversed() ? 1 - t : t);
}

void Scrollbar::onPointerDown(PointerEventData& data) {
  if (!interactable || !CanvasGroup::interactableOf(gameObject())) return;
  data.useDragThreshold = false;
  // Cleared first, so a press beside the handle centres it on the pointer instead of using the
  // last grab's offset.
  grabOffset_ = 0;
  RectTransform* h = handleRect.get();
  Transform* trackT = h ? h->transform().parent() : nullptr;
  RectTransform* track = trackT ? trackT->gameObject().getComponent<RectTransform>() : nullptr;
  Vec2 onHandle, onTrack;
  if (h && track && RectTransformUtility::rectangleContainsScreenPoint(*h, data.position) &&
      RectTransformUtility::screenPointToLocalPointInRectangle(*track, data.position, nullptr,
                                                               onTrack)) {
    // Grabbed the handle: keep the finger where it took hold.
    int a = axisOf(vertical());
    std::array<Vec2, 4> corners = h->screenCorners();
    Vec2 centreScreen = (corners[0] + corners[2]) * 0.5f;
    RectTransformUtility::screenPointToLocalPointInRectangle(*track, centreScreen, nullptr,
                                                             onHandle);
    // valueFromPointer subtracts this on each drag, so the handle does not jump to centre itself
    // on the pointer. The press itself leaves the value alone.
    grabOffset_ = onTrack[a] - onHandle[a];
    return;
  }
  valueFromPointer(data.position, data);
}

void Scrollbar::onDrag(PointerEventData& data) {
  // Checked again on each drag event, so a bar disabled in mid-drag stops following the pointer.
  if (!interactable || !CanvasGroup::interactableOf(gameObject())) return;
  valueFromPointer(data.position, data);
}

void Scrollbar::onStart() { apply(); }

void Scrollbar::onLateFrame() { apply(); }

WS_REGISTER(Scrollbar) {
  t.field("handleRect", &Scrollbar::handleRect)
      .field("content", &Scrollbar::content)
      .field("viewport", &Scrollbar::viewport)
      .field("direction", &Scrollbar::direction)
      .field("size", &Scrollbar::size)
      .field("sizeFromContent", &Scrollbar::sizeFromContent)
      .field("interactable", &Scrollbar::interactable)
      .field("value", &Scrollbar::value_)
      .op("SetValue", &Scrollbar::setValue);
}

}  // namespace eng
