/*
 * Converts viewer settings between text and AdViewer. Parsing is strict: anything but an exact
 * form gives nullopt, never a default.
 */
#include "engine/services/AdViewer.h"

#include <charconv>
#include <cmath>

namespace eng {

namespace {

std::optional<float> seconds(std::string_view s) {
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  // The number must fill the whole text: "2.5" passes, while "2s" and "1e3" stop early and fail.
  // from_chars also accepts "inf" and "nan", hence the finite check.
  if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v) || v < 0) return std::nullopt;
  return v;
}

}  // namespace

std::optional<AdViewer> AdViewer::parse(std::string_view text) {
  if (text == "player") return AdViewer{Action::Player, 0};
  if (text == "watch") return AdViewer{Action::Watch, 0};
  // Splits at the first colon, so "close:2.5" gives the verb "close" and 2.5 seconds.
  auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view verb = text.substr(0, colon);
  auto at = seconds(text.substr(colon + 1));
  if (!at) return std::nullopt;
  if (verb == "close") return AdViewer{Action::Close, *at};
  if (verb == "click") return AdViewer{Action::Click, *at};
  return std::nullopt;
}

std::string AdViewer::describe() const {
  auto num = [this] {
    char buf[32];
    // Without a precision, to_chars writes the shortest digits that identify the float, so 2.5
    // gives "close:2.5".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, second);
    return std::string(buf, ec == std::errc{} ? end : buf);
  };
  switch (action) {
    case Action::Player: return "player";
    case Action::Watch: return "watch";
    case Action::Close: return "close:" + num();
    case Action::Click: return "click:" + num();
  }
  return "watch";
}

}  // namespace eng
