/*
 * Converts between keys and their text names through one table indexed by the enum value.
 */
#include "engine/input/Key.h"

#include <array>

namespace eng {
namespace {

// The order must match the Key enum, since the position is the value. A missing entry would
// compile and leave an empty name at the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "Space", "Return", "Escape", "Backspace", "Tab",
    "LeftCtrl", "RightCtrl", "LeftShift", "RightShift", "LeftAlt", "RightAlt",
    "Left", "Right", "Up", "Down",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "PadA", "PadB", "PadX", "PadY", "PadBack", "PadStart", "PadLeftShoulder", "PadRightShoulder",
    "PadDpadUp", "PadDpadDown", "PadDpadLeft", "PadDpadRight"};

}  // namespace

// Values outside the table, Key::Count included, give "?", which keyFromName does not turn back
// into a key.
std::string_view keyName(Key k) {
  int i = static_cast<int>(k);
  return i >= 0 && i < kKeyCount ? kNames[static_cast<size_t>(i)] : std::string_view("?");
}

std::optional<Key> keyFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace eng
