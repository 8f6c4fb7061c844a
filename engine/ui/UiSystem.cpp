/*
 * Flattens the canvases' object trees into nodes_, a list in draw order, and answers everything
 * else from that list. Mesh building walks it forwards, so later elements cover earlier ones, and
 * raycasts walk it backwards, so the topmost element answers first. Each layout rebuilds the list
 * from nothing, which makes node pointers and cached inverses good only until the next one.
 * Pointer events and frame meshes therefore start with a layout of their own.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

namespace eng {

std::unique_ptr<WorldSystem> UiSystem::create(World& world, const WorldOptions&) {
  return std::make_unique<UiSystem>(world);
}

UiSystem::UiSystem(World& world)
    : world_(world),
      router_(std::make_unique<PointerRouter>([this](Vec2 p) { return raycastLaidOut(p); })) {}

// Defined here, where UiRenderer is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
UiSystem::~UiSystem() = default;

// ---------------------------------------------------------------- canvases and layout

void UiSystem::addCanvas(Canvas& c) {
  // A canvas listed twice would be laid out and drawn twice.
  for (auto& r : canvases_)
    if (r.get() == &c) return;
  canvases_.emplace_back(&c);
}

void UiSystem::removeCanvas(Canvas& c) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

void UiSystem::updateLayout() {
  nodes_.clear();
  // Dead references go first, since the loop below dereferences each one.
  std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
  std::vector<Canvas*> order;
  // Only root canvases start a walk; a nested one is reached as a child of its root.
  for (auto& r : canvases_)
    if (r->isActiveAndEnabled() && r->isRootCanvas()) order.push_back(r.get());
  // The stable sort lets canvases of equal sortOrder keep the order in which they were added.
  std::stable_sort(order.begin(), order.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* c : order) layoutCanvas(*c);
}

void UiSystem::layoutCanvas(Canvas& canvas) {
  canvas.driveTransform();
  nodes_.push_back(makeNode(canvas.gameObject(), canvas.rect(), canvas.toScreen(), nullptr));
  layoutChildren(canvas.gameObject(), nodes_.size() - 1);
}

// The parent is named by its place in nodes_: the vector grows, and moves, below.
void UiSystem::layoutChildren(GameObject& parent, size_t parentIndex) {
  // Depth first: a parent is listed before its children, and a whole subtree before the next
  // sibling, so children draw over parents and later siblings over earlier ones. An inactive child
  // drops its whole subtree.
  for (Transform* t : parent.transform().children()) {
    GameObject& child = t->gameObject();
    if (!child.activeInHierarchy()) continue;
    UiRect r;
    UiMatrix m;
    // Fetched again for each child and not used past the push_back, which may move the vector's
    // storage.
    const UiNode& parentNode = nodes_[parentIndex];
    RectTransform::layoutChild(child, parentNode.rect, parentNode.toScreen, r, m);
    UiNode node = makeNode(child, r, m, &parentNode);
    nodes_.push_back(node);
    layoutChildren(child, nodes_.size() - 1);
  }
}

UiNode UiSystem::makeNode(GameObject& obj, const UiRect& rect, const UiMatrix& m,
                          const UiNode* parent) {
  UiNode n;
  n.object = &obj;
  n.rect = rect;
  n.toScreen = m;
  n.depth = parent ? parent->depth + 1 : 0;
  n.alpha = parent ? parent->alpha : 1;
  n.blocksRaycasts = parent ? parent->blocksRaycasts : true;
  // One pass over the components, with no list built and each one's type asked once: this
  // runs for every element every frame.
  for (auto& c : obj.components()) {
    if (!c->enabled()) continue;
    const TypeInfo& type = c->type();
    if (type.isA(CanvasGroup::staticType())) {
      const auto& g = static_cast<const CanvasGroup&>(*c);
      // A group counts for its own object as well as those below. Under an inherited alpha of 0.5,
      // a group of 0.4 gives 0.2, or 0.4 when it ignores its parents.
      n.alpha = (g.ignoreParentGroups ? 1 : n.alpha) * g.alpha;
      n.blocksRaycasts = (g.ignoreParentGroups || n.blocksRaycasts) && g.blocksRaycasts;
    } else if (type.isA(Outline::staticType())) {
      if (!n.outline) n.outline = static_cast<const Outline*>(c.get());
    } else if (!n.graphic && type.isA(Graphic::staticType())) {
      n.graphic = static_cast<Graphic*>(c.get());
    }
  }
  return n;
}

// A linear search of the last layout; null for an object that was inactive or under no laid-out
// canvas.
const UiNode* UiSystem::nodeOf(const GameObject& obj) const {
  for (const UiNode& n : nodes_)
    if (n.object == &obj) return &n;
  return nullptr;
}

// ---------------------------------------------------------------- pointers

void UiSystem::injectPointer(const PointerEvent& e) { queued_.push_back(e); }

void UiSystem::routePointer(const PointerEvent& e) {
  updateLayout();
  router_->route(e, static_cast<float>(world_.time().realTime));
}

bool UiSystem::isPointerOverGameObject(int pointerId) const {
  return router_->hoveredBy(pointerId) != nullptr || router_->pressedBy(pointerId) != nullptr;
}

GameObject* UiSystem::raycast(Vec2 screenPoint) {
  updateLayout();
  return raycastLaidOut(screenPoint);
}

GameObject* UiSystem::raycastLaidOut(Vec2 p) {
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    UiNode& n = *it;
    if (!n.graphic || !n.blocksRaycasts) continue;
    // Asked again here because the graphic may have been switched off since the layout was made.
    // Alpha is not considered, so a fully transparent element still catches pointers.
    if (!n.graphic->raycastTarget || !n.graphic->isActiveAndEnabled()) continue;
    // The way back from the screen is worked out for the elements a raycast reaches, once
    // per layout.
    if (!n.inverseKnown) {
      n.invertible = UiLayout::invert(n.toScreen, n.fromScreen);
      n.inverseKnown = true;
    }
    if (!n.invertible) continue;
    // The point is taken into the element's own units, where its rectangle is axis-aligned, so
    // rotated and scaled elements need no special test.
    if (n.rect.contains(UiLayout::apply(n.fromScreen, p))) return n.object;
  }
  return nullptr;
}

void UiSystem::onFrameStart(World& world) {
  std::vector<PointerEvent> events;
  if (auto* input = world.system<InputSystem>()) events = input->pointerEvents();
  events.insert(events.end(), queued_.begin(), queued_.end());
  // Emptied before routing, so an event injected while these are handled waits for the next frame
  // start and is not lost.
  queued_.clear();
  // Each event is routed on a layout of its own (the one before may have changed the UI).
  if (events.empty()) updateLayout();
  for (const PointerEvent& e : events) routePointer(e);
}

// ---------------------------------------------------------------- drawing

void UiSystem::appendNodeMesh(const UiNode& n) {
  scratch_.clear();
  // The mesh is in the element's units until the transform loop below, so the outline is added
  // while those units still hold.
  n.graphic->buildMesh(n.rect, UiLayout::pixelScale(n.toScreen), n.alpha, scratch_);
  if (n.outline) {
    n.outline->outline(scratch_, outlined_);
    // After the swap scratch_ holds the mesh to draw, with or without an outline.
    std::swap(scratch_, outlined_);
  }
  auto& v = scratch_.vertices();
  for (UiVertex& x : v) x.pos = UiLayout::apply(n.toScreen, x.pos);
  // Upright text lands on whole pixels, so glyphs stay as crisp as they were rendered.
  bool upright = n.toScreen[0].y == 0 && n.toScreen[1].x == 0;
  // Plain shapes borrow glyph page 0 and its white block, so they can share a run, and so a draw
  // call, with text beside them.
  const std::string& white = UiMesh::glyphPageTexture(0);
  for (const UiMesh::Run& run : scratch_.runs()) {
    bool plain = run.texture.empty();
    if (plain)
      for (size_t i = run.first; i < run.first + run.count; ++i) v[i].uv = GlyphAtlas::whiteUv();
    if (upright && UiMesh::glyphPageOf(run.texture) >= 0) snapQuads(v, run.first, run.count);
    frameMesh_.addVertices(plain ? white : run.texture, v.data() + run.first, run.count);
  }
}

void UiSystem::snapQuads(std::vector<UiVertex>& v, size_t first, size_t count) {
  // Vertices left over after the last full six are not moved.
  for (size_t q = first; q + 6 <= first + count; q += 6) {
    // The first vertex decides for the whole quad: at (10.3, 20.6) all six move by (-0.3, 0.4),
    // which keeps the glyph's size.
    Vec2 shift = glm::round(v[q].pos) - v[q].pos;
    for (size_t k = q; k < q + 6; ++k) v[k].pos += shift;
  }
}

const UiMesh& UiSystem::buildFrameMesh() {
  updateLayout();
  frameMesh_.clear();
  for (const UiNode& n : nodes_)
    if (n.graphic && n.graphic->isActiveAndEnabled() && n.alpha > 0) appendNodeMesh(n);
  // The mesh is reused, so the next call overwrites what this reference shows.
  return frameMesh_;
}

void UiSystem::drawOverlay(World&, const ViewportInfo& viewport) {
  if (!renderer_) renderer_ = std::make_unique<UiRenderer>(world_.contentDir());
  // Built before the draw, so that glyphs added to the atlas on the way are uploaded by that same
  // draw.
  const UiMesh& mesh = buildFrameMesh();
  auto* render = world_.system<RenderSystem>();
  renderer_->draw(mesh, viewport, render ? &render->sceneRenderer().textures() : nullptr);
}

void UiSystem::onShutdown(World&) {
  renderer_.reset();  // while the renderer's GL context still exists
}

WS_REGISTER_SYSTEM(UiSystem, 20)

}  // namespace eng
