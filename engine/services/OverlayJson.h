#pragma once
// Scene-file pieces for the screens the engine builds in code over every scene canvas (the
// toasts, the share panel): a canvas root, rectangles, lines of text and buttons with a
// caption. Kept in one place so these screens share one look.
#include <nlohmann/json.hpp>

namespace eng::OverlayJson {

using nlohmann::json;

inline constexpr float kReferenceWidth = 1920;  // reference resolution of these canvases
inline constexpr float kReferenceHeight = 1080;

json rect(json anchorMin, json anchorMax, json pivot, json pos, json size);
// A persistent root with a canvas of `sortOrder` and the given children.
json canvasRoot(const char* name, int sortOrder, json children);
json fill(const char* name, const char* color);  // stretched over its parent
json text(const char* name, json anchor, json pos, json size, int fontSize, const char* color,
          const char* content = "");
json button(const char* name, json anchor, json pos, json size, const char* color, const char* caption,
            int fontSize);

}  // namespace eng::OverlayJson
