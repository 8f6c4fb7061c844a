/*
 * Turns input events into single text lines and back. A line holds the frame, a kind word and that
 * kind's fields, separated by spaces. toLine and fromLine must agree on the words and their order,
 * so a change to one needs the same change in the other. The factory functions fill only the
 * fields of their kind and leave the frame at its default.
 */
#include "engine/input/InputEvent.h"

#include <cstdio>
#include <utility>
#include <sstream>

namespace eng {
namespace {

// Nine significant digits bring every float back bit for bit.
std::string num(float v) {
  // The longest "%.9g" text, such as "-1.23456789e-38", has 15 characters and fits with room to
  // spare.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

const char* phaseName(PointerPhase p) {
  switch (p) {
    case PointerPhase::Down: return "down";
    case PointerPhase::Move: return "move";
    case PointerPhase::Up: return "up";
  }
  return "?";
}

std::optional<PointerPhase> phaseFromName(const std::string& s) {
  if (s == "down") return PointerPhase::Down;
  if (s == "move") return PointerPhase::Move;
  if (s == "up") return PointerPhase::Up;
  return std::nullopt;
}

// Fills the event as it reads, so on failure it may be half written; fromLine then drops it.
bool readPointer(std::istringstream& in, InputEvent& e, std::string& error) {
  std::string phase;
  in >> phase >> e.pointer.pointerId >> e.pointer.position.x >> e.pointer.position.y;
  auto p = phaseFromName(phase);
  // A failed read makes the later ones fail too, so one test after them all covers missing and
  // malformed fields.
  if (!in || !p) {
    error = "a pointer event needs: down|move|up ID X Y";
    return false;
  }
  e.pointer.phase = *p;
  return true;
}

bool readKey(std::istringstream& in, InputEvent& e, std::string& error) {
  std::string dir, name;
  in >> dir >> name;
  // The name was read up to the next space, so a key name has to be a single word to survive the
  // trip.
  auto k = keyFromName(name);
  if (!in || (dir != "down" && dir != "up") || !k) {
    error = "a key event needs: down|up KEYNAME";
    return false;
  }
  e.down = dir == "down";
  e.key = *k;
  return true;
}

// Serves both "axis" and "pad" lines, which differ only in the kind set by the caller. The axis
// name must be one word.
bool readAxis(std::istringstream& in, InputEvent& e, std::string& error) {
  in >> e.axis >> e.value;
  if (!in) {
    error = "an axis event needs: AXISNAME VALUE";
    return false;
  }
  return true;
}

bool readFocus(std::istringstream& in, InputEvent& e, std::string& error) {
  std::string state;
  in >> state;
  // A missing word leaves the text empty, which matches neither name, so the stream needs no test
  // of its own.
  if (state != "paused" && state != "resumed") {
    error = "a focus event needs: paused|resumed";
    return false;
  }
  // Focus events reuse the key's flag: true means paused.
  e.down = state == "paused";
  return true;
}

}  // namespace

// Compares every field whatever the kind, so fields a kind does not use must hold equal values
// too.
bool InputEvent::operator==(const InputEvent& o) const {
  const PointerEvent& p = pointer;
  return kind == o.kind && frame == o.frame && p.phase == o.pointer.phase &&
         p.pointerId == o.pointer.pointerId && p.position == o.pointer.position && key == o.key &&
         down == o.down && axis == o.axis && value == o.value;
}

// An AxisRaw event at frame 7 for "Horizontal" with value 0.5 becomes "7 axis Horizontal 0.5".
std::string InputEvent::toLine() const {
  std::string f = std::to_string(frame) + " ";
  switch (kind) {
    case InputKind::Pointer:
      return f + "pointer " + phaseName(pointer.phase) + " " + std::to_string(pointer.pointerId) +
             " " + num(pointer.position.x) + " " + num(pointer.position.y);
    case InputKind::Key:
      return f + "key " + (down ? "down " : "up ") + std::string(keyName(key));
    case InputKind::AxisRaw: return f + "axis " + axis + " " + num(value);
    case InputKind::PadAxis: return f + "pad " + axis + " " + num(value);
    case InputKind::Focus: return f + "focus " + (down ? "paused" : "resumed");
    case InputKind::Quit: return f + "quit";
  }
  // A kind outside the enumeration gives a line that fromLine refuses as unknown.
  return f + "?";
}

InputEvent InputEvent::pointerOf(const PointerEvent& p) {
  InputEvent e;
  e.kind = InputKind::Pointer;
  e.pointer = p;
  return e;
}

InputEvent InputEvent::keyOf(Key k, bool down) {
  InputEvent e;
  e.kind = InputKind::Key;
  e.key = k;
  e.down = down;
  return e;
}

// The kind should be AxisRaw or PadAxis; it is stored without a check.
InputEvent InputEvent::axisOf(InputKind kind, std::string axis, float value) {
  InputEvent e;
  e.kind = kind;
  e.axis = std::move(axis);
  e.value = value;
  return e;
}

InputEvent InputEvent::focusOf(bool paused) {
  InputEvent e;
  e.kind = InputKind::Focus;
  e.down = paused;
  return e;
}

InputEvent InputEvent::quit() {
  InputEvent e;
  e.kind = InputKind::Quit;
  return e;
}

// Reads the frame and kind, then lets the matching reader take the rest. On failure it returns
// nullopt with a message in error; on success error is left untouched.
std::optional<InputEvent> InputEvent::fromLine(const std::string& line, std::string& error) {
  std::istringstream in(line);
  InputEvent e;
  std::string kind;
  in >> e.frame >> kind;
  // An empty line fails here as well, since no frame can be read.
  if (!in || e.frame < 0) {
    error = "a line starts with a frame number and a kind";
    return std::nullopt;
  }
  bool ok = true;
  if (kind == "pointer") {
    e.kind = InputKind::Pointer;
    ok = readPointer(in, e, error);
  } else if (kind == "key") {
    e.kind = InputKind::Key;
    ok = readKey(in, e, error);
  } else if (kind == "axis" || kind == "pad") {
    e.kind = kind == "axis" ? InputKind::AxisRaw : InputKind::PadAxis;
    ok = readAxis(in, e, error);
  } else if (kind == "focus") {
    e.kind = InputKind::Focus;
    ok = readFocus(in, e, error);
  } else if (kind == "quit") {
    e.kind = InputKind::Quit;
  } else {
    error = "unknown event kind '" + kind + "'";
    return std::nullopt;
  }
  if (!ok) return std::nullopt;
  return e;
}

}  // namespace eng
