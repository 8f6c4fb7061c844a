#include "engine/services/GamesPanelJson.h"

#include "engine/ui/OverlayOrder.h"

namespace eng::GamesPanelJson {

json rect(json anchor, json pos, json size) {
  return {{"type", "RectTransform"}, {"anchorMin", anchor}, {"anchorMax", anchor},
          {"pivot", anchor}, {"anchoredPosition", pos}, {"sizeDelta", size}};
}

json text(const std::string& name, const std::string& caption, json pos, json size, int fontSize,
          const char* color, const char* alignment, bool bold) {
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
  json b = box(name, pos, size, color,
               {text("Caption", caption, {0, 0}, size, 44, kTitleColor)});
  b["components"].push_back({{"type", "Button"}});
  return b;
}

json screen(const std::string& name, json panelSize, json children) {
  // The backdrop catches every tap, so nothing under the screen can be pressed.
  json backdrop = {{"name", "Backdrop"},
                   {"components", {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}},
                                    {"sizeDelta", {0, 0}}},
                                   {{"type", "Image"}, {"color", "#000000b0"}}}}};
  json panel = box("Panel", {0, 0}, panelSize, kPanelColor, children);
  return {{"objects",
           {{{"name", name},
             {"persistent", true},
             {"components", {{{"type", "Canvas"}, {"referenceResolution", {1920, 1080}},
                              {"matchWidthOrHeight", 1}, {"sortOrder", OverlayOrder::kSignIn}}}},
             {"children", {backdrop, panel}}}}}};
}

}  // namespace eng::GamesPanelJson
