#pragma once
// One input event as it is recorded and replayed: a text line "FRAME kind args...".
#include <optional>
#include <string>

#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"

namespace eng {

enum class InputKind { Pointer, Key, AxisRaw, PadAxis, Focus, Quit };

struct InputEvent {
  InputKind kind = InputKind::Key;
  long long frame = 0;        // frames since recording (or replay) began
  PointerEvent pointer;       // Pointer
  Key key = Key::Space;       // Key
  bool down = false;          // Key: pressed; Focus: paused
  std::string axis;           // AxisRaw, PadAxis
  float value = 0;            // AxisRaw, PadAxis

  // One event of each kind, as the device, injection and replay make them.
  static InputEvent pointerOf(const PointerEvent& p);
  static InputEvent keyOf(Key k, bool down);
  static InputEvent axisOf(InputKind kind, std::string axis, float value);  // AxisRaw or PadAxis
  static InputEvent focusOf(bool paused);
  static InputEvent quit();

  bool operator==(const InputEvent& o) const;

  // "12 key down Space", "12 pointer down -1 100.5 200", "12 axis Horizontal 0.5",
  // "12 pad Vertical -1", "12 focus paused", "12 quit"
  std::string toLine() const;
  // nullopt for a malformed line; `error` says why.
  static std::optional<InputEvent> fromLine(const std::string& line, std::string& error);
};

}  // namespace eng
