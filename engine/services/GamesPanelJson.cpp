/*
 * Builds nested JSON for a screen from small pieces: rect places an element, text, box and button
 * wrap one up with its look, and screen puts a panel with the caller's children on a canvas root.
 * Nothing is created in the world here; the functions only return data.
 */
#include "engine/services/GamesPanelJson.h"

#include "engine/services/OverlayJson.h"
#include "engine/ui/OverlayOrder.h"

namespace eng::GamesPanelJson {

// One point serves as both anchors and the pivot, so with {0.5, 0.5} the position is the offset
// between the centres of parent and element.
json rect(json anchor, json pos, json size) { return OverlayJson::rect(anchor, anchor, anchor, pos, size); }

json text(const std::string& name, const std::string& caption, json pos, json size, int fontSize,
          const char* color, const char* alignment, bool bold) {
  // The outer braces become a JSON object because each entry is a pair that starts with a string.
  // raycastTarget is off so that a caption does not take taps.
  return {{"name", name},
          {"components", {rect({0.5, 0.5}, pos, size),
                          {{"type", "Text"}, {"text", caption}, {"fontSize", fontSize}, {"color", color},
                           {"alignment", alignment}, {"fontStyle", bold ? "Bold" : "Normal"},
                           {"raycastTarget", false}}}}};
}

json box(const std::string& name, json pos, json size, const char* color, json children) {
  return {{"name", name},
          {"components", {rect({0.5, 0.5}, pos, size), {{"type", "Image"}, {"color", color}}}},
          {"children", children}};
}

json button(const std::string& name, const std::string& caption, json pos, json size, const char* color) {
  return OverlayJson::button(name.c_str(), {0.5, 0.5}, pos, size, color, caption.c_str(), 44);
}

// The backdrop comes before the panel among the children, so the panel lies over it.
json screen(const std::string& name, json panelSize, json children) {
  // The backdrop catches every tap, so nothing under the screen can be pressed.
  return OverlayJson::canvasRoot(name.c_str(), OverlayOrder::kSignIn,
                                 {OverlayJson::fill("Backdrop", "#000000b0"),
                                  box("Panel", {0, 0}, panelSize, kPanelColor, children)});
}

}  // namespace eng::GamesPanelJson
