#pragma once
// Tweens for game code: make one with a factory, then set it up in a chain.
//
//   eng::Tween::move(obj, target, 0.5f).delay(1).ease(eng::Ease::OutBack).onComplete(*this, "Arrived");
//   eng::Tween::rotateAround(fan, eng::kForward, 360, 2).realTime().pingPong();
//   auto id = eng::Tween::opacity(panel, 0, 0.3f).id();  ...  eng::Tween::stop(world, id);
//
// Every tween has a delay, a duration, an easing, the scaled clock (or the real one), an
// optional ping-pong for ever (forth over one duration, back over the next; it never
// completes) and an optional completion call. Start values are read when the delay is over,
// unless from() gives them. The end value is set exactly. A duration shorter than
// kMinTweenDuration counts as that minimum. A tween stops silently when its
// object is destroyed, and keeps running while the object is inactive. Cancelling never
// fires the completion call.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenRecord.h"

namespace eng {

class Component;
class GameObject;
class Object;
class TweenSystem;
class World;

class Tween {
 public:
  Tween() = default;  // no tween: every setter does nothing

  // Position, world or local, all axes or one.
  static Tween move(GameObject& obj, const Vec3& to, float duration);
  static Tween moveLocal(GameObject& obj, const Vec3& to, float duration);
  static Tween moveX(GameObject& obj, float x, float duration);
  static Tween moveY(GameObject& obj, float y, float duration);
  static Tween moveZ(GameObject& obj, float z, float duration);
  static Tween moveLocalX(GameObject& obj, float x, float duration);
  static Tween moveLocalY(GameObject& obj, float y, float duration);
  static Tween moveLocalZ(GameObject& obj, float z, float duration);
  // Euler degrees, world or local, the short way round on each axis (355 to 5 turns 10).
  static Tween rotate(GameObject& obj, const Vec3& eulerTo, float duration);
  static Tween rotateLocal(GameObject& obj, const Vec3& eulerTo, float duration);
  // Turns by `degrees` about an axis of the object's own (local) frame.
  static Tween rotateAround(GameObject& obj, const Vec3& localAxis, float degrees, float duration);
  static Tween scale(GameObject& obj, const Vec3& to, float duration);
  // Along a smooth curve (centripetal Catmull-Rom) from where the object is through every point
  // in order, ending exactly on the last one; world space, or the parent's space. It moves at
  // even speed along the curve; an overshooting easing stops at the curve's ends.
  static Tween movePath(GameObject& obj, std::vector<Vec3> points, float duration);
  static Tween movePathLocal(GameObject& obj, std::vector<Vec3> points, float duration);
  // Numbers handed to `onUpdate` every frame; the tween lives as long as `owner` does.
  static Tween value(GameObject& owner, float from, float to, float duration,
                     std::function<void(float)> onUpdate);
  static Tween value(GameObject& owner, const Vec3& from, const Vec3& to, float duration,
                     std::function<void(const Vec3&)> onUpdate);
  static Tween value(GameObject& owner, const Color& from, const Color& to, float duration,
                     std::function<void(const Color&)> onUpdate);
  // The first component of the object that implements VolumeTweenable / OpacityTweenable.
  static Tween volume(GameObject& obj, float to, float duration);
  static Tween opacity(GameObject& obj, float to, float duration);

  // Stopping. None of these fires a completion call.
  static int cancel(GameObject& obj);  // every tween of obj; how many were running
  static void cancelAll(World& world);
  static bool stop(World& world, TweenId id);  // false when it had already ended
  static bool isTweening(const GameObject& obj);
  static bool isRunning(const World& world, TweenId id);

  // Set-up, in a chain.
  Tween& delay(float seconds);
  Tween& ease(Ease e);
  Tween& ease(std::string_view name);  // an unknown name is logged and leaves the easing as it was
  Tween& realTime(bool on = true);     // on the unscaled clock: runs on at time scale 0
  Tween& pingPong(bool on = true);
  // The start value, set when the delay is over, in place of the object's own (not for paths
  // or rotateAround, which always start where the object is).
  Tween& from(const Vec3& start);      // position, Euler angles or scale
  Tween& from(float start);            // one-axis move, volume, opacity
  // Calls target's registered operation `op` once at the end (not if target is gone by then).
  Tween& onComplete(Component& target, const std::string& op);
  // Calls fn once at the end, unless `owner` has been destroyed by then.
  Tween& onComplete(const Object& owner, std::function<void()> fn);

  TweenId id() const { return id_; }
  bool running() const;
  bool stop();

 private:
  Tween(TweenSystem* system, TweenId id) : system_(system), id_(id) {}
  static Tween make(GameObject& obj, TweenKind kind, float duration);
  static Tween makeTo(GameObject& obj, TweenKind kind, const Vec4& to, float duration);
  static Tween makeAxis(GameObject& obj, TweenKind kind, int axis, float to, float duration);
  static Tween makePath(GameObject& obj, TweenKind kind, std::vector<Vec3> points, float duration);
  static Tween makeValue(GameObject& owner, const Vec4& from, const Vec4& to, float duration,
                         std::function<void(const Vec4&)> onUpdate);
  TweenRecord* record() const;

  TweenSystem* system_ = nullptr;
  TweenId id_ = 0;
};

}  // namespace eng
