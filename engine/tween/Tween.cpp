/*
 * Turns factory calls and chained setters into edits of a record owned by the world's tween
 * system. The factories funnel into make(), which adds a live record at once; the helpers around
 * it then fill in the end value, axis, path or callback. A Tween holds just a system pointer and
 * an id, so copies steer the same record, and setters do nothing once it has ended. The pointer is
 * not owned: a handle may be used only while its system exists, whereas the static functions look
 * the system up from the world.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace eng {
namespace {

TweenSystem* systemOf(const World& world) { return world.system<TweenSystem>(); }

Vec4 colorVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

Tween Tween::make(GameObject& obj, TweenKind kind, float duration) {
  TweenSystem* s = systemOf(obj.world());
  if (!s) {
    Log::errorf("tween: no tween system in this world; '", obj.path(), "' does not move");
    return {};
  }
  // The record is live from here on, with a linear easing and no delay until the chain changes
  // them.
  return Tween(s, s->add(kind, obj, duration));
}

Tween Tween::makeTo(GameObject& obj, TweenKind kind, const Vec4& to, float duration) {
  Tween t = make(obj, kind, duration);
  // Null when make() found no tween system; the empty handle is then passed on, and the rest of
  // the chain has no effect.
  if (TweenRecord* r = t.record()) r->to = to;
  return t;
}

Tween Tween::makeAxis(GameObject& obj, TweenKind kind, int axis, float to, float duration) {
  // The goal goes in x whichever axis is meant. moveY(obj, 5, 1) stores to = (5, 0, 0, 0) and axis
  // = 1, and each step writes the mixed x into the position's y.
  Tween t = makeTo(obj, kind, Vec4(to, 0, 0, 0), duration);
  if (TweenRecord* r = t.record()) r->axis = static_cast<std::uint8_t>(axis);
  return t;
}

Tween Tween::makePath(GameObject& obj, TweenKind kind, std::vector<Vec3> points, float duration) {
  // Checked before make(), so a refused path never takes up a slot in the system.
  if (points.empty()) {
    Log::errorf("tween: a path for '", obj.path(), "' needs at least one point");
    return {};
  }
  Tween t = make(obj, kind, duration);
  if (TweenRecord* r = t.record()) r->pathPoints = std::move(points);
  return t;
}

Tween Tween::makeValue(GameObject& owner, const Vec4& from, const Vec4& to, float duration,
                       std::function<void(const Vec4&)> onUpdate) {
  Tween t = makeTo(owner, TweenKind::Value, to, duration);
  if (TweenRecord* r = t.record()) {
    // The system reads no start value for a Value tween, so it has to be stored here.
    r->from = from;
    r->fromGiven = true;
    r->update = std::move(onUpdate);
  }
  return t;
}

// Looked up afresh on each call and not kept: once the tween ends or its slot is reused, the id's
// generation or the live flag no longer fits and this gives null.
TweenRecord* Tween::record() const { return system_ ? system_->find(id_) : nullptr; }

// ---------------------------------------------------------------- kinds

Tween Tween::move(GameObject& obj, const Vec3& to, float duration) {
  return makeTo(obj, TweenKind::Move, Vec4(to, 0), duration);
}
Tween Tween::moveLocal(GameObject& obj, const Vec3& to, float duration) {
  return makeTo(obj, TweenKind::MoveLocal, Vec4(to, 0), duration);
}
Tween Tween::moveX(GameObject& obj, float x, float d) { return makeAxis(obj, TweenKind::Move, 0, x, d); }
Tween Tween::moveY(GameObject& obj, float y, float d) { return makeAxis(obj, TweenKind::Move, 1, y, d); }
Tween Tween::moveZ(GameObject& obj, float z, float d) { return makeAxis(obj, TweenKind::Move, 2, z, d); }
Tween Tween::moveLocalX(GameObject& obj, float x, float d) {
  return makeAxis(obj, TweenKind::MoveLocal, 0, x, d);
}
Tween Tween::moveLocalY(GameObject& obj, float y, float d) {
  return makeAxis(obj, TweenKind::MoveLocal, 1, y, d);
}
Tween Tween::moveLocalZ(GameObject& obj, float z, float d) {
  return makeAxis(obj, TweenKind::MoveLocal, 2, z, d);
}

Tween Tween::rotate(GameObject& obj, const Vec3& eulerTo, float duration) {
  return makeTo(obj, TweenKind::Rotate, Vec4(eulerTo, 0), duration);
}
Tween Tween::rotateLocal(GameObject& obj, const Vec3& eulerTo, float duration) {
  return makeTo(obj, TweenKind::RotateLocal, Vec4(eulerTo, 0), duration);
}
Tween Tween::rotateAround(GameObject& obj, const Vec3& localAxis, float degrees, float duration) {
  // The angle is relative to the local rotation read when the delay ends: with 90 degrees and
  // eased progress 0.5, the object stands 45 degrees from there.
  return makeTo(obj, TweenKind::RotateAround, Vec4(localAxis, degrees), duration);
}
Tween Tween::scale(GameObject& obj, const Vec3& to, float duration) {
  return makeTo(obj, TweenKind::Scale, Vec4(to, 0), duration);
}

Tween Tween::movePath(GameObject& obj, std::vector<Vec3> points, float duration) {
  return makePath(obj, TweenKind::Path, std::move(points), duration);
}
Tween Tween::movePathLocal(GameObject& obj, std::vector<Vec3> points, float duration) {
  return makePath(obj, TweenKind::PathLocal, std::move(points), duration);
}

Tween Tween::value(GameObject& owner, float from, float to, float duration,
                   std::function<void(float)> onUpdate) {
  // The wrapper is never an empty function, so the system's own test for a callback passes even
  // when the caller gave none. The check inside keeps an empty one from throwing.
  return makeValue(owner, Vec4(from, 0, 0, 0), Vec4(to, 0, 0, 0), duration,
                   [fn = std::move(onUpdate)](const Vec4& v) { if (fn) fn(v.x); });
}
Tween Tween::value(GameObject& owner, const Vec3& from, const Vec3& to, float duration,
                   std::function<void(const Vec3&)> onUpdate) {
  return makeValue(owner, Vec4(from, 0), Vec4(to, 0), duration,
                   [fn = std::move(onUpdate)](const Vec4& v) { if (fn) fn(Vec3(v)); });
}
Tween Tween::value(GameObject& owner, const Color& from, const Color& to, float duration,
                   std::function<void(const Color&)> onUpdate) {
  return makeValue(owner, colorVec(from), colorVec(to), duration,
                   [fn = std::move(onUpdate)](const Vec4& v) { if (fn) fn(Color(v.x, v.y, v.z, v.w)); });
}

Tween Tween::volume(GameObject& obj, float to, float duration) {
  // The component is searched for when the delay is over, not here. If none fits by then, the
  // system logs it and drops the tween.
  return makeTo(obj, TweenKind::Volume, Vec4(to, 0, 0, 0), duration);
}
Tween Tween::opacity(GameObject& obj, float to, float duration) {
  return makeTo(obj, TweenKind::Opacity, Vec4(to, 0, 0, 0), duration);
}

// ---------------------------------------------------------------- stopping

int Tween::cancel(GameObject& obj) {
  TweenSystem* s = systemOf(obj.world());
  return s ? s->cancel(obj) : 0;
}

void Tween::cancelAll(World& world) {
  if (TweenSystem* s = systemOf(world)) s->cancelAll();
}

bool Tween::stop(World& world, TweenId id) {
  TweenSystem* s = systemOf(world);
  return s && s->cancel(id);
}

bool Tween::isTweening(const GameObject& obj) {
  TweenSystem* s = systemOf(obj.world());
  return s && s->isTweening(obj);
}

bool Tween::isRunning(const World& world, TweenId id) {
  TweenSystem* s = systemOf(world);
  // A tween still waiting out its delay counts as running.
  return s && s->find(id);
}

bool Tween::running() const { return record() != nullptr; }

bool Tween::stop() { return system_ && system_->cancel(id_); }

// ---------------------------------------------------------------- set-up

Tween& Tween::delay(float seconds) {
  // Negative delays become 0, and so does NaN, because max returns its first argument when the
  // comparison is false. The delay is subtracted from the elapsed time on every step, so changing
  // it on a started tween shifts its progress.
  if (TweenRecord* r = record()) r->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::ease(Ease e) {
  if (TweenRecord* r = record()) r->ease = e;
  return *this;
}

Tween& Tween::ease(std::string_view name) {
  std::optional<Ease> e = Easing::fromName(name);
  if (!e) {
    Log::errorf("tween: unknown easing '", name, "' (known: ", Easing::knownNames(), ")");
    return *this;
  }
  return ease(*e);
}

Tween& Tween::realTime(bool on) {
  // The clock is picked anew on each step and the elapsed time is kept, so switching midway causes
  // no jump.
  if (TweenRecord* r = record()) r->realTime = on;
  return *this;
}

Tween& Tween::pingPong(bool on) {
  // Ping-pong is tested before the end of the duration, which is why such a tween never completes.
  // Turned off late, say 5 seconds into a duration of 2, the tween jumps to its end value on the
  // next step and completes.
  if (TweenRecord* r = record()) r->pingPong = on;
  return *this;
}

Tween& Tween::from(const Vec3& start) {
  if (TweenRecord* r = record()) {
    r->from = Vec4(start, 0);
    // Without this flag the system would overwrite the start with the object's own value when the
    // delay ends.
    r->fromGiven = true;
  }
  return *this;
}

Tween& Tween::from(float start) {
  if (TweenRecord* r = record()) {
    // Single-number tweens keep their start in x, one-axis moves included: moveY(obj, 5,
    // 1).from(2) begins with y at 2.
    r->from = Vec4(start, 0, 0, 0);
    r->fromGiven = true;
  }
  return *this;
}

Tween& Tween::onComplete(Component& target, const std::string& op) {
  TweenRecord* r = record();
  if (!r) return *this;
  // Checked during set-up, so a misspelt operation is logged here and not when the tween ends. Any
  // completion set earlier stays in place.
  if (!target.type().findOp(op)) {
    Log::errorf("tween: '", target.gameObject().path(), "': ", target.type().name,
                " has no operation '", op, "' to call at the end");
    return *this;
  }
  r->doneTarget.reset(&target);
  r->doneOp = op;
  return *this;
}

Tween& Tween::onComplete(const Object& owner, std::function<void()> fn) {
  // Kept apart from the named operation, so a tween can have both: the operation is called first,
  // then fn. A second callback replaces the first.
  if (TweenRecord* r = record()) r->doneFn = OwnedCallback<>(owner, std::move(fn));
  return *this;
}

}  // namespace eng
