#pragma once
// Pieces shared by the benchmarks that build a HUD: a changing timer text and a plain element.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace bench_support {

// The text a running timer shows at `frame` (60 frames a second), changing every frame.
inline std::string timerText(int frame) {
  int hundredths = frame * 100 / 60;
  return std::to_string(hundredths / 6000) + ":" + std::to_string(hundredths / 100 % 60) + "." +
         std::to_string(hundredths % 100);
}

// An element anchored at the lower left of its parent.
inline eng::GameObject& hudElement(eng::World& w, eng::GameObject& parent, eng::Vec2 pos, eng::Vec2 size) {
  eng::GameObject& g = w.createObject("HudElement", &parent);
  auto& rt = g.addComponent<eng::RectTransform>();
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return g;
}

}  // namespace bench_support
