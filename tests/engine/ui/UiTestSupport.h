#pragma once
// A world with a UI canvas at a chosen screen size, elements built in code, pointer taps and
// drags, and screen rectangles read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "harness/WorldFixture.h"

namespace uitest {

// Writes each pointer call it receives as "label:kind" into a shared journal.
class PointerRecorder : public eng::Component,
                        public eng::PointerDownHandler,
                        public eng::PointerUpHandler,
                        public eng::PointerClickHandler,
                        public eng::BeginDragHandler,
                        public eng::DragHandler,
                        public eng::EndDragHandler {
  WS_COMPONENT(PointerRecorder)
 public:
  std::string label = "rec";
  eng::Vec2 lastPosition{0};
  int lastPointer = -99;

  void onPointerDown(eng::PointerEventData& d) override { note("down", d); }
  void onPointerUp(eng::PointerEventData& d) override { note("up", d); }
  void onPointerClick(eng::PointerEventData& d) override { note("click", d); }
  void onBeginDrag(eng::PointerEventData& d) override { note("begin", d); }
  void onDrag(eng::PointerEventData& d) override { note("drag", d); }
  void onEndDrag(eng::PointerEventData& d) override { note("end", d); }

  static std::vector<std::string>& journal();

 private:
  void note(const char* kind, const eng::PointerEventData& d);
};

// Screen-space bounding box of an element's corners.
eng::UiRect screenBox(eng::RectTransform& rt);

class UiFixture : public testing_support::WorldFixture {
 protected:
  void SetUp() override;

  void setScreen(int w, int h);
  eng::UiSystem& ui();
  eng::GameObject& canvas() { return *canvas_; }
  // An element under `parent` (the canvas when null) with a RectTransform.
  eng::GameObject& element(const std::string& name, eng::Vec2 anchorMin, eng::Vec2 anchorMax,
                           eng::Vec2 pivot, eng::Vec2 anchoredPosition, eng::Vec2 sizeDelta,
                           eng::GameObject* parent = nullptr);
  // A 100x100 (or given size) centred image element at a position, with a recorder.
  eng::GameObject& target(const std::string& name, eng::Vec2 pos, eng::Vec2 size = {100, 100},
                          eng::GameObject* parent = nullptr);

  // Pointer input, delivered at the next frame (one frame is run).
  void down(int id, eng::Vec2 p) { send(eng::PointerPhase::Down, id, p); }
  void move(int id, eng::Vec2 p) { send(eng::PointerPhase::Move, id, p); }
  void up(int id, eng::Vec2 p) { send(eng::PointerPhase::Up, id, p); }
  void tap(int id, eng::Vec2 p);
  void send(eng::PointerPhase phase, int id, eng::Vec2 p);

  std::vector<std::string>& journal() { return PointerRecorder::journal(); }

 private:
  eng::GameObject* canvas_ = nullptr;
};

}  // namespace uitest
