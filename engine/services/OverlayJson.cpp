/*
 * Builds the JSON of an overlay as plain values: canvasRoot() wraps the children, and fill(),
 * text() and button() make objects to go in it. Those three place themselves through rect(), so
 * anchors, pivot, position and size have one form.
 */
#include "engine/services/OverlayJson.h"

namespace eng::OverlayJson {

json rect(json anchorMin, json anchorMax, json pivot, json pos, json size) {
  return {{"type", "RectTransform"}, {"anchorMin", anchorMin}, {"anchorMax", anchorMax},
          {"pivot", pivot}, {"anchoredPosition", pos}, {"sizeDelta", size}};
}

json canvasRoot(const char* name, int sortOrder, json children) {
  return {{"objects",
           {{{"name", name},
             {"persistent", true},
             {"components", {{{"type", "Canvas"}, {"referenceResolution", {kReferenceWidth, kReferenceHeight}},
                              {"matchWidthOrHeight", 1}, {"sortOrder", sortOrder}}}},
             {"children", std::move(children)}}}}};
}

json fill(const char* name, const char* color) {
  // Anchors from corner to corner with no extra size stretch the image over its whole parent.
  return {{"name", name},
          {"components", {rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {0, 0}), {{"type", "Image"}, {"color", color}}}}};
}

json text(const char* name, json anchor, json pos, json size, int fontSize, const char* color,
          const char* content) {
  // One anchor for both corners makes size the literal size. raycastTarget is off so that a
  // caption does not take the press meant for its button.
  return {{"name", name},
          {"components", {rect(anchor, anchor, {0.5, 0.5}, pos, size),
                          {{"type", "Text"}, {"text", content}, {"fontSize", fontSize}, {"color", color},
                           {"alignment", "MiddleCenter"}, {"fontStyle", "Bold"}, {"raycastTarget", false}}}}};
}

json button(const char* name, json anchor, json pos, json size, const char* color, const char* caption,
            int fontSize) {
  // The caption gets the button's full size and sits at its centre, so the text is centred on the
  // button.
  json captionText = text("Caption", {0.5, 0.5}, {0, 0}, size, fontSize, "#ffffff", caption);
  return {{"name", name},
          {"components", {rect(anchor, anchor, {0.5, 0.5}, pos, size),
                          {{"type", "Image"}, {"color", color}},
                          {{"type", "Button"}}}},
          {"children", {captionText}}};
}

}  // namespace eng::OverlayJson
