#pragma once
// Scene-file pieces of the games service's screens, built on OverlayJson's: a persistent canvas
// over every other screen with a dimmed backdrop and a centred panel, and the texts and buttons
// inside it.
// Canvas units: 1080 high, as wide as the screen's shape makes it (at least 1920 on phones).
#include <string>

#include <nlohmann/json.hpp>

namespace eng::GamesPanelJson {

using nlohmann::json;

// anchor and pivot: the same point of the parent and of the element (0..1 each).
json rect(json anchor, json pos, json size);
json text(const std::string& name, const std::string& caption, json pos, json size, int fontSize,
          const char* color, const char* alignment = "MiddleCenter", bool bold = true);
json box(const std::string& name, json pos, json size, const char* color, json children = json::array());
json button(const std::string& name, const std::string& caption, json pos, json size, const char* color);
// The whole screen: `name` is the root's, `panelSize` the centred panel's, `children` its content.
json screen(const std::string& name, json panelSize, json children);

inline constexpr const char* kPanelColor = "#14283cf8";
inline constexpr const char* kActionColor = "#2f80ed";
inline constexpr const char* kQuietColor = "#5d6d7e";
inline constexpr const char* kTitleColor = "#ffffff";
inline constexpr const char* kNoteColor = "#bcd8f0";

}  // namespace eng::GamesPanelJson
