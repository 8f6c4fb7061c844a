/*
 * Keeps one state per pointer id and turns its down, move and up events into handler calls. A down
 * fixes the press and drag targets, moves update the hover and may start a drag, and an up sends
 * the closing calls before clearing the targets. Targets are kept as refs in the state, and
 * refresh copies them into the event data, so it has to run after targets change and before
 * handlers read them. Handlers receive the stored event data itself, so what they write there
 * affects later steps.
 */
#include "engine/ui/PointerRouter.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerEnterHandler.h"
#include "engine/ui/PointerExitHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace eng {
namespace {

template <typename H>
std::vector<H*> handlersOn(GameObject& obj) {
  std::vector<H*> out;
  if (!obj.activeInHierarchy()) return out;
  for (auto& c : obj.components())
    if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
  return out;
}

template <typename H>
bool hasHandler(GameObject& obj) {
  return !handlersOn<H>(obj).empty();
}

// The nearest object from `from` up the hierarchy with a live handler of kind H.
template <typename H>
GameObject* handlerUp(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
    if (hasHandler<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// One of the three drag interfaces is enough, so an object that only handles the end of a drag can
// still become the drag target.
GameObject* dragHandlerUp(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    GameObject& g = t->gameObject();
    if (hasHandler<DragHandler>(g) || hasHandler<BeginDragHandler>(g) ||
        hasHandler<EndDragHandler>(g))
      return &g;
  }
  return nullptr;
}

// Handlers are collected first: a handler may add or remove components.
template <typename H, typename Fn>
void send(GameObject* target, Fn fn) {
  if (!target) return;
  for (H* h : handlersOn<H>(*target)) fn(*h);
}

std::vector<GameObject*> chainOf(GameObject* g) {
  std::vector<GameObject*> out;
  for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
    out.push_back(&t->gameObject());
  return out;
}

bool contains(const std::vector<GameObject*>& v, GameObject* g) {
  for (GameObject* x : v)
    if (x == g) return true;
  return false;
}

}  // namespace

void PointerRouter::refresh(State& s) {
  s.data.pointerPress = s.press.get();
  s.data.pointerDrag = s.drag.get();
  s.data.pointerEnter = s.enter.get();
  s.data.rawPointerPress = s.rawPress.get();
}

void PointerRouter::route(const PointerEvent& e, float now) {
  State& s = pointers_[e.pointerId];
  s.data.pointerId = e.pointerId;
  switch (e.phase) {
    case PointerPhase::Down:
      if (s.held) up(s, s.data.position);  // a lost up: finish the old press first
      down(s, e.position, now);
      break;
    case PointerPhase::Move: move(s, e.position); break;
    case PointerPhase::Up:
      if (s.held) up(s, e.position);
      break;
  }
  // Fingers come and go; only the mouse keeps its hover state between presses.
  if (!s.held && e.pointerId >= 0 && !s.enter) pointers_.erase(e.pointerId);
}

void PointerRouter::down(State& s, Vec2 p, float now) {
  s.held = true;
  s.data.delta = p - s.data.position;
  s.data.position = s.data.pressPosition = p;
  s.data.pressTime = now;
  s.data.eligibleForClick = true;
  s.data.dragging = false;
  // Reset before the down handlers run, since one of them may clear it for this press.
  s.data.useDragThreshold = true;
  GameObject* hit = raycast_(p);
  hover(s, hit);
  s.rawPress.reset(hit);
  GameObject* press = handlerUp<PointerDownHandler>(hit);
  s.press.reset(press);
  s.drag.reset(dragHandlerUp(hit));
  refresh(s);
  // With no down handler up the hierarchy, the nearest click handler takes the press instead. It
  // gets no down call, but can still receive the up and the click.
  if (press)
    send<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.onPointerDown(s.data); });
  else
    s.press.reset(handlerUp<PointerClickHandler>(hit));
  refresh(s);
}

void PointerRouter::move(State& s, Vec2 p) {
  s.data.delta = p - s.data.position;
  s.data.position = p;
  hover(s, raycast_(p));
  if (!s.held) return;
  beginDragIfFar(s);
  // The move that starts a drag also sends onDrag, right after onBeginDrag; an event without
  // movement sends none.
  if (s.data.dragging && s.data.delta != Vec2(0)) {
    refresh(s);
    send<DragHandler>(s.drag.get(), [&](DragHandler& h) { h.onDrag(s.data); });
  }
}

void PointerRouter::beginDragIfFar(State& s) {
  if (s.data.dragging || !s.drag) return;
  Vec2 d = s.data.position - s.data.pressPosition;
  // Compares squared lengths to avoid a root: at threshold 10, a move of (6, 7) gives 85 and
  // waits, while (6, 8) gives 100 and starts the drag.
  if (s.data.useDragThreshold && glm::dot(d, d) < dragThreshold * dragThreshold) return;
  s.data.dragging = true;
  refresh(s);
  send<BeginDragHandler>(s.drag.get(), [&](BeginDragHandler& h) { h.onBeginDrag(s.data); });
  // The drag belongs to another element, so the pressed one gets its up now. Clearing the press
  // keeps up() from sending it a second up or a click.
  if (s.press && s.press.get() != s.drag.get()) {
    GameObject* released = s.press.get();
    send<PointerUpHandler>(released, [&](PointerUpHandler& h) { h.onPointerUp(s.data); });
    s.data.eligibleForClick = false;
    s.press.reset();
    refresh(s);
  }
}

void PointerRouter::up(State& s, Vec2 p) {
  s.data.delta = p - s.data.position;
  s.data.position = p;
  GameObject* hit = raycast_(p);
  GameObject* press = s.press.get();
  refresh(s);
  send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(s.data); });
  // The click handler is looked up again from the release point, so releasing over a button's
  // child label still finds the button. A pressed element without its own click handler gets no
  // click, and neither does a clickable parent.
  if (press && s.data.eligibleForClick && handlerUp<PointerClickHandler>(hit) == press)
    send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.onPointerClick(s.data); });
  if (s.data.dragging)
    send<EndDragHandler>(s.drag.get(), [&](EndDragHandler& h) { h.onEndDrag(s.data); });
  s.held = false;
  s.data.dragging = false;
  s.data.eligibleForClick = false;
  s.press.reset();
  s.drag.reset();
  s.rawPress.reset();
  // A lifted finger hovers over nothing, which sends the exits; the mouse stays over what it was
  // released on. This comes after the targets are cleared, so exit and enter handlers see no press
  // or drag.
  hover(s, s.data.pointerId >= 0 ? nullptr : hit);
  // hover returns early when the element is unchanged, so the cleared targets must be copied here
  // too.
  refresh(s);
}

// Only the parts of the two hierarchies that differ are told. Moving from button A to its sibling
// B inside a panel sends an exit to A and an enter to B, but nothing to the panel. Each loop can
// stop at the first shared object because everything above it is shared as well.
void PointerRouter::hover(State& s, GameObject* hit) {
  GameObject* old = s.enter.get();
  if (old == hit) return;
  std::vector<GameObject*> oldChain = chainOf(old), newChain = chainOf(hit);
  s.enter.reset(hit);
  refresh(s);
  for (GameObject* g : oldChain) {
    if (contains(newChain, g)) break;
    send<PointerExitHandler>(g, [&](PointerExitHandler& h) { h.onPointerExit(s.data); });
  }
  for (GameObject* g : newChain) {
    if (contains(oldChain, g)) break;
    send<PointerEnterHandler>(g, [&](PointerEnterHandler& h) { h.onPointerEnter(s.data); });
  }
}

// Each held pointer is released at its last position, so a press that is still eligible and under
// the pointer also gets its click.
void PointerRouter::releaseAll() {
  for (auto& [id, s] : pointers_)
    if (s.held) up(s, s.data.position);
  pointers_.clear();
}

bool PointerRouter::isHeld(int pointerId) const {
  // Uses find rather than indexing, so asking about an unknown pointer does not create a state for
  // it.
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.held;
}

GameObject* PointerRouter::pressedBy(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.press.get();
}

GameObject* PointerRouter::draggedBy(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.drag.get();
}

GameObject* PointerRouter::hoveredBy(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.enter.get();
}

}  // namespace eng
