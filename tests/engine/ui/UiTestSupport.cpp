/*
 * Builds the world that UI tests run in and carries pointer input into it. SetUp makes a 1920x1080
 * screen with one canvas, and element and target place rectangles below it. Pointer helpers go
 * through send, which injects one event and runs one frame to deliver it. Recorders on targets
 * append to one static journal.
 */
#include "UiTestSupport.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace uitest {

std::vector<std::string>& PointerRecorder::journal() {
  static std::vector<std::string> j;
  return j;
}

void PointerRecorder::note(const char* kind, const eng::PointerEventData& d) {
  lastPosition = d.position;
  lastPointer = d.pointerId;
  journal().push_back(label + ":" + kind);
}

WS_REGISTER(PointerRecorder) { t.field("label", &PointerRecorder::label); }

// Takes the extremes over the corners, since rotation can make a different corner the lowest or
// leftmost.
eng::UiRect screenBox(eng::RectTransform& rt) {
  auto c = rt.screenCorners();
  eng::Vec2 lo = c[0], hi = c[0];
  for (auto& p : c) lo = glm::min(lo, p), hi = glm::max(hi, p);
  return eng::UiRect::minMax(lo, hi);
}

// The base comes first because world() is used below. The journal outlives a test, so it is
// cleared here.
void UiFixture::SetUp() {
  WorldFixture::SetUp();
  PointerRecorder::journal().clear();
  setScreen(1920, 1080);
  canvas_ = &world().createObject("Canvas");
  canvas_->addComponent<eng::Canvas>();
}

void UiFixture::setScreen(int w, int h) {
  eng::ScreenInfo s;
  s.width = w;
  s.height = h;
  world().setScreen(s);
}

eng::UiSystem& UiFixture::ui() {
  auto* s = world().system<eng::UiSystem>();
  if (!s) throw std::runtime_error("no UI system");
  return *s;
}

eng::GameObject& UiFixture::element(const std::string& name, eng::Vec2 anchorMin,
                                    eng::Vec2 anchorMax, eng::Vec2 pivot, eng::Vec2 pos,
                                    eng::Vec2 size, eng::GameObject* parent) {
  eng::GameObject& g = world().createObject(name, parent ? parent : canvas_);
  auto& rt = g.addComponent<eng::RectTransform>();
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.pivot = pivot;
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return g;
}

// Lower-left anchors with a centred pivot make pos the centre: (960, 540) with size 200x100 covers
// x 860 to 1060.
eng::GameObject& UiFixture::target(const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                                   eng::GameObject* parent) {
  eng::GameObject& g = element(name, {0, 0}, {0, 0}, {0.5f, 0.5f}, pos, size, parent);
  g.addComponent<eng::Image>();
  g.addComponent<PointerRecorder>().label = name;
  return g;
}

void UiFixture::send(eng::PointerPhase phase, int id, eng::Vec2 p) {
  ui().injectPointer({phase, id, p});
  frames(1);
}

// Takes two frames, so press and release never share one.
void UiFixture::tap(int id, eng::Vec2 p) {
  down(id, p);
  up(id, p);
}

}  // namespace uitest
