#pragma once
// The UI of a world: lays out every canvas (in headless worlds too), routes pointer events to
// elements, and draws the canvases over the 3D view when there is a GL context.
//
// Each frame start it reconciles rectangles with their transforms, then routes this frame's
// pointer events: those of the input system (when the world has one) followed by those
// injected here. It runs on unscaled time, so menus work at time scale 0. Drawing happens
// when the renderer calls drawOverlay after the 3D pass; without a window nothing is drawn,
// but the frame's geometry can still be built (buildFrameMesh) and inspected.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/RenderOverlay.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiNode.h"

namespace eng {

class Canvas;
class GameObject;
class UiRenderer;
class World;

class UiSystem : public WorldSystem, public RenderOverlay {
 public:
  static std::unique_ptr<WorldSystem> create(World& world, const WorldOptions& options);
  explicit UiSystem(World& world);
  ~UiSystem() override;

  // --- pointers
  // Routed at the next frame start, after the input system's events of that frame.
  void injectPointer(const PointerEvent& e);
  // Routed at once, on a fresh layout.
  void routePointer(const PointerEvent& e);
  // The topmost element whose graphic catches pointers at this point (fresh layout), or null.
  GameObject* raycast(Vec2 screenPoint);
  PointerRouter& pointers() { return *router_; }
  // Whether the pointer is held on, or (the mouse) rests over, a UI element: game input that
  // reads raw pointers (tap to steer) leaves such touches to the UI.
  bool isPointerOverGameObject(int pointerId = -1) const;

  // --- layout and drawing
  // Lays out every enabled root canvas (ascending sort order) and its active elements.
  void updateLayout();
  // The last layout, in draw order.
  const std::vector<UiNode>& nodes() const { return nodes_; }
  const UiNode* nodeOf(const GameObject& obj) const;
  // Every visible graphic's triangles in drawable pixels, in draw order (fresh layout).
  // Plain-colour shapes are mapped onto the glyph atlas's white block.
  const UiMesh& buildFrameMesh();

  void drawOverlay(World& world, const ViewportInfo& viewport) override;
  int overlayOrder() const override { return 100; }

  void onFrameStart(World& world) override;
  void onShutdown(World& world) override;

  // Canvases announce themselves while enabled.
  void addCanvas(Canvas& c);
  void removeCanvas(Canvas& c);

 private:
  void layoutCanvas(Canvas& canvas);
  void layoutChildren(GameObject& parent, size_t parentIndex);
  UiNode makeNode(GameObject& obj, const UiRect& rect, const UiMatrix& m, const UiNode* parent);
  GameObject* raycastLaidOut(Vec2 screenPoint);
  void appendNodeMesh(const UiNode& node);
  // Moves each quad (six vertices, as UiMesh::addQuad makes them) onto whole pixels.
  static void snapQuads(std::vector<UiVertex>& v, size_t first, size_t count);

  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<UiNode> nodes_;
  std::vector<PointerEvent> queued_;
  std::unique_ptr<PointerRouter> router_;
  std::unique_ptr<UiRenderer> renderer_;
  UiMesh frameMesh_;
  UiMesh scratch_;
  UiMesh outlined_;  // scratch_ with an element's outline copies
};

}  // namespace eng
