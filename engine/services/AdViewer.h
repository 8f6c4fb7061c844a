#pragma once
// What the person in front of a simulated advert does. Headless there is no person, so a
// setting decides: watch it to the end, close it at a given second, or click it at a given
// second (the click leaves the advert, as a store page would, and the viewer closes it on
// coming back). The viewer closes at its moment whether or not the close button shows yet.
// "player" leaves the advert to whoever presses its buttons (a window's player, a test).
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct AdViewer {
  enum class Action { Player, Watch, Close, Click };
  Action action = Action::Watch;
  float second = 0;  // seconds of real time into the advert, for Close and Click

  // "player", "watch", "close:S", "click:S" (S in seconds, 0 or more); nullopt otherwise.
  static std::optional<AdViewer> parse(std::string_view text);
  std::string describe() const;  // the same form
};

}  // namespace eng
