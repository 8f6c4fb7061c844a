#pragma once
// The keys and game pad buttons the engine reports, by name. Escape is the back key: the
// Android back key arrives as Escape too, as phone games expect.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Return, Escape, Backspace, Tab,
  LeftCtrl, RightCtrl, LeftShift, RightShift, LeftAlt, RightAlt,
  Left, Right, Up, Down,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // Game pad buttons (SDL game controller layout: A is the bottom face button).
  PadA, PadB, PadX, PadY, PadBack, PadStart, PadLeftShoulder, PadRightShoulder,
  PadDpadUp, PadDpadDown, PadDpadLeft, PadDpadRight,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "Space", "LeftCtrl", "PadA", ...: the names recordings and tools use.
std::string_view keyName(Key k);
std::optional<Key> keyFromName(std::string_view name);

}  // namespace eng
