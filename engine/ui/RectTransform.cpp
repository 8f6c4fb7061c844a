/*
 * Computes where UI elements lie by walking the hierarchy, and keeps the anchored position and the
 * transform's local position in step. Rectangles are resolved by recursing up to a root canvas or
 * the screen; matrices are built from the outermost canvas down, one layoutChild per level. That
 * downward walk also syncs each RectTransform it passes, so asking for a screen position can move
 * transforms, whereas rect and parentRect change nothing.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

// Without a canvas, elements lay out on the screen itself, one unit per pixel.
Vec2 screenSize(const World& w) {
  return {static_cast<float>(w.screen().width), static_cast<float>(w.screen().height)};
}

UiRect screenRect(const World& w) {
  Vec2 s = screenSize(w);
  // Centred on the origin: an 800 by 600 screen gives x -400, y -300, width 800, height 600.
  return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

const Vec2 kStretchMin{0, 0};
const Vec2 kStretchMax{1, 1};
const Vec2 kCentre{0.5f, 0.5f};

Vec2 xy(const Vec3& v) { return {v.x, v.y}; }

}  // namespace

UiRect RectTransform::rect() const {
  return UiLayout::rectIn(parentRect(), anchorMin, anchorMax, pivot, sizeDelta);
}

UiRect RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? rectOf(p->gameObject()) : screenRect(world());
}

Vec2 RectTransform::anchorReference(const UiRect& parent) const {
  return UiLayout::anchorReference(parent, anchorMin, anchorMax, pivot);
}

UiMatrix RectTransform::localToScreen() { return localToScreenOf(gameObject()); }

std::array<Vec2, 4> RectTransform::screenCorners() {
  UiMatrix m = localToScreen();
  UiRect r = rect();
  return {UiLayout::apply(m, {r.xMin(), r.yMin()}), UiLayout::apply(m, {r.xMin(), r.yMax()}),
          UiLayout::apply(m, {r.xMax(), r.yMax()}), UiLayout::apply(m, {r.xMax(), r.yMin()})};
}

Canvas* RectTransform::canvas() const { return rootCanvasOf(gameObject()); }

void RectTransform::setAnchoredPosition(Vec2 p) {
  anchoredPosition = p;
  sync();
}

void RectTransform::sync() { syncWith(parentRect()); }

// The values stored by the previous sync show which side has changed since. With reference (0,
// -50) and anchored (10, 20), local becomes (10, -30). If code then sets local x to 40, anchored
// becomes (40, 20); if anchoredPosition was changed as well, it wins and local is overwritten.
void RectTransform::syncWith(const UiRect& parent) {
  Vec2 ref = anchorReference(parent);
  Vec3 lp = transform().localPosition();
  Vec2 local = xy(lp);
  if (!synced_) {
    if (local != Vec2(0)) anchoredPosition = local - ref;
    synced_ = true;
  } else if (anchoredPosition == lastAnchored_ && local != lastLocal_) {
    anchoredPosition = local - ref;
  }
  Vec2 want = ref + anchoredPosition;
  if (want != local) transform().setLocalPosition({want.x, want.y, lp.z});
  // Reads back what the transform holds, so the next sync does not take its own write for an
  // outside move.
  lastLocal_ = xy(transform().localPosition());
  lastAnchored_ = anchoredPosition;
}

void RectTransform::layoutChild(GameObject& child, const UiRect& parentRect,
                                const UiMatrix& parentM, UiRect& outRect, UiMatrix& outM) {
  Transform& t = child.transform();
  Vec2 pos;
  UiRect r;
  if (auto* rt = child.getComponent<RectTransform>()) {
    // Must come before the local position is read below, because syncing may rewrite it.
    rt->syncWith(parentRect);
    r = UiLayout::rectIn(parentRect, rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta);
    pos = xy(t.localPosition());
  } else {
    r = UiLayout::rectIn(parentRect, kStretchMin, kStretchMax, kCentre, Vec2(0));
    // Without a RectTransform the local position is a plain offset, so the reference point is
    // added here; with one, syncWith has already included it.
    pos = UiLayout::anchorReference(parentRect, kStretchMin, kStretchMax, kCentre) +
          xy(t.localPosition());
  }
  outM = parentM * UiLayout::localMatrix(pos, t.localRotation(), t.localScale());
  outRect = r;
}

UiRect RectTransform::rectOf(const GameObject& obj) {
  // A root canvas supplies its own rectangle and ends the recursion; a nested canvas is laid out
  // like any other element.
  if (Canvas* c = obj.getComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
  Transform* p = obj.transform().parent();
  UiRect pr = p ? rectOf(p->gameObject()) : screenRect(obj.world());
  if (auto* rt = obj.getComponent<RectTransform>())
    return UiLayout::rectIn(pr, rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta);
  return UiLayout::rectIn(pr, kStretchMin, kStretchMax, kCentre, Vec2(0));
}

UiMatrix RectTransform::localToScreenOf(GameObject& obj) {
  std::vector<GameObject*> chain;  // obj first, root last
  for (Transform* t = &obj.transform(); t; t = t->parent()) chain.push_back(&t->gameObject());
  int top = -1;
  // The chain runs outwards, so the last match is the outermost canvas. If obj itself is that
  // canvas, top is 0, next is -1 and the loop below does nothing, leaving the canvas matrix as the
  // result.
  for (int i = 0; i < static_cast<int>(chain.size()); ++i)
    if (chain[static_cast<size_t>(i)]->getComponent<Canvas>()) top = i;
  UiRect r;
  UiMatrix m;
  int next;
  if (top >= 0) {
    Canvas* c = chain[static_cast<size_t>(top)]->getComponent<Canvas>();
    r = c->rect();
    m = c->toScreen();
    next = top - 1;
  } else {
    r = screenRect(obj.world());
    m = UiLayout::canvasMatrix(screenSize(obj.world()), 1);
    // With no canvas the hierarchy's root is itself laid out against the screen, so the walk
    // starts one level further out than in the canvas case.
    next = static_cast<int>(chain.size()) - 1;
  }
  for (int i = next; i >= 0; --i) {
    UiRect cr;
    UiMatrix cm;
    layoutChild(*chain[static_cast<size_t>(i)], r, m, cr, cm);
    r = cr;
    m = cm;
  }
  return m;
}

Canvas* RectTransform::rootCanvasOf(const GameObject& obj) {
  Canvas* found = nullptr;
  // Each canvas found further up replaces the previous one, leaving the outermost; obj's own
  // canvas counts only when no ancestor has one.
  for (Transform* t = obj.transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().getComponent<Canvas>()) found = c;
  if (!found) found = obj.getComponent<Canvas>();
  return found;
}

WS_REGISTER(RectTransform) {
  t.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace eng
