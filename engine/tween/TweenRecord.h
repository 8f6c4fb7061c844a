#pragma once
// One running tween as the tween system stores it: plain data, so a frame over a thousand of
// them is a walk through one table with no allocation and no indirect call for the transform
// kinds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/CatmullRom.h"
#include "engine/math/Math.h"
#include "engine/tween/Easing.h"

namespace eng {

class Component;
class GameObject;
class VolumeTweenable;
class OpacityTweenable;

// A tween's handle: slot and generation, never reused while the program runs. 0 is none.
using TweenId = std::uint64_t;

enum class TweenKind : std::uint8_t {
  Move,          // world position (all axes, or one)
  MoveLocal,     // local position
  Rotate,        // world Euler angles, the short way per axis
  RotateLocal,   // local Euler angles
  RotateAround,  // a relative angle about a local axis
  Scale,         // local scale
  Path,          // along a curve in world space
  PathLocal,     // along a curve in the parent's space
  Value,         // numbers handed to an update callback
  Volume,        // VolumeTweenable
  Opacity,       // OpacityTweenable
};

inline constexpr std::uint8_t kAllAxes = 3;
// Seconds. A shorter duration (0 and NaN included) counts as this, well under a frame: a
// duration of 1e-45 would put a ping-pong past any count of legs.
inline constexpr float kMinTweenDuration = 1e-3f;

struct TweenRecord {
  // Identity and state.
  std::uint32_t generation = 0;
  std::uint32_t bornPass = 0;  // created during this pass: first advanced in the next one
  bool live = false;
  bool started = false;        // the delay is over and the start value was read
  bool realTime = false;
  bool pingPong = false;
  TweenKind kind = TweenKind::Move;
  Ease ease = Ease::Linear;
  std::uint8_t axis = kAllAxes;  // Move / MoveLocal: 0, 1, 2 for x, y, z alone
  bool fromGiven = false;        // `from` was set by the caller, not read at start

  float delay = 0;
  float duration = 0;
  double elapsed = 0;  // seconds on its clock since it was created

  // Values: a position, Euler angles, a scale, a colour (rgba), a number (x); RotateAround
  // keeps its axis in xyz and its angle in `to.w`.
  Vec4 from{0};
  Vec4 to{0};
  Quat base{kIdentity};  // RotateAround: the local rotation at start

  Ref<GameObject> target;     // empty once the object is destroyed: the tween stops
  Ref<Component> face;        // Volume / Opacity: the component driven
  VolumeTweenable* volume = nullptr;
  OpacityTweenable* opacity = nullptr;

  std::vector<Vec3> pathPoints;            // as given; the curve is built at start
  std::shared_ptr<const CatmullRom> path;
  std::function<void(const Vec4&)> update;  // Value

  Ref<Component> doneTarget;  // completion by operation name
  std::string doneOp;
  OwnedCallback<> doneFn;     // or a callback dropped with its owner
};

}  // namespace eng
