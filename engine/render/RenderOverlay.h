#pragma once
// Something drawn over the 3D view in the same frame and GL context (the UI canvas).
// The render system calls every system that implements this, after the 3D pass and before a
// screenshot is read back, in ascending overlayOrder().
namespace eng {

class World;

struct ViewportInfo {
  int width = 0;   // drawable pixels
  int height = 0;
};

class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  virtual void drawOverlay(World& world, const ViewportInfo& viewport) = 0;
  virtual int overlayOrder() const { return 0; }
};

}  // namespace eng
