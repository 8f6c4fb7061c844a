#include "engine/tween/TweenSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweenable.h"

namespace eng {
namespace {

constexpr float kSamePoint = 1e-4f;

TweenId makeId(std::uint32_t slot, std::uint32_t generation) {
  return (static_cast<TweenId>(generation) << 32) | slot;
}

bool isLocal(TweenKind k) {
  return k == TweenKind::MoveLocal || k == TweenKind::RotateLocal || k == TweenKind::PathLocal;
}

Vec3 readPosition(const Transform& t, bool local) { return local ? t.localPosition() : t.position(); }

void writePosition(Transform& t, bool local, const Vec3& p) {
  if (local) t.setLocalPosition(p);
  else t.setPosition(p);
}

Vec4 mix(const Vec4& a, const Vec4& b, float e) { return a + (b - a) * e; }  // e may overshoot

template <typename Face>
Face* findFace(GameObject& obj, Ref<Component>& holder) {
  for (auto& c : obj.components())
    if (auto* f = dynamic_cast<Face*>(c.get()); f && c->alive()) {
      holder.reset(c.get());
      return f;
    }
  return nullptr;
}

// The curve starts where the object is, unless it already stands on the first point.
bool beginPath(TweenRecord& r, const Vec3& here) {
  if (r.pathPoints.empty()) return false;
  std::vector<Vec3> pts;
  pts.reserve(r.pathPoints.size() + 1);
  if (distance(here, r.pathPoints.front()) > kSamePoint) pts.push_back(here);
  pts.insert(pts.end(), r.pathPoints.begin(), r.pathPoints.end());
  r.path = std::make_shared<CatmullRom>(std::move(pts));
  return true;
}

bool beginFace(TweenRecord& r, GameObject& obj) {
  const bool vol = r.kind == TweenKind::Volume;
  if (vol) r.volume = findFace<VolumeTweenable>(obj, r.face);
  else r.opacity = findFace<OpacityTweenable>(obj, r.face);
  if (!r.volume && !r.opacity) {
    Log::errorf("tween: '", obj.path(), "' has no component that takes ",
                vol ? "a volume" : "an opacity", " tween");
    return false;
  }
  if (!r.fromGiven) r.from.x = vol ? r.volume->tweenVolume() : r.opacity->tweenOpacity();
  return true;
}

// Reads the start value once the delay is over. False when there is nothing to tween.
bool begin(TweenRecord& r, GameObject& obj) {
  Transform& t = obj.transform();
  const bool local = isLocal(r.kind);
  switch (r.kind) {
    case TweenKind::Move:
    case TweenKind::MoveLocal:
      if (!r.fromGiven) {
        Vec3 p = readPosition(t, local);
        r.from = r.axis == kAllAxes ? Vec4(p, 0) : Vec4(p[r.axis], 0, 0, 0);
      }
      return true;
    case TweenKind::Rotate:
    case TweenKind::RotateLocal:
      if (!r.fromGiven) r.from = Vec4(local ? t.localEulerAngles() : t.eulerAngles(), 0);
      return true;
    case TweenKind::RotateAround: r.base = t.localRotation(); return true;
    case TweenKind::Scale:
      if (!r.fromGiven) r.from = Vec4(t.localScale(), 0);
      return true;
    case TweenKind::Path:
    case TweenKind::PathLocal: return beginPath(r, readPosition(t, local));
    case TweenKind::Value: return true;
    case TweenKind::Volume:
    case TweenKind::Opacity: return beginFace(r, obj);
  }
  return false;
}

Vec3 eulerAt(const TweenRecord& r, float e) {
  return {r.from.x + deltaAngle(r.from.x, r.to.x) * e, r.from.y + deltaAngle(r.from.y, r.to.y) * e,
          r.from.z + deltaAngle(r.from.z, r.to.z) * e};
}

// One world axis moved by a local step: a full world-to-local round trip every frame would let
// the other axes creep under a turned or scaled parent.
void setWorldAxis(Transform& t, int axis, float value) {
  Vec3 p = t.position();
  Transform* parent = t.parent();
  if (!parent) {
    p[axis] = value;
    return t.setLocalPosition(p);
  }
  Vec3 step{0};
  step[axis] = value - p[axis];
  Vec3 local = glm::inverse(parent->rotation()) * step;
  Vec3 s = parent->lossyScale();
  for (int i = 0; i < 3; ++i) local[i] = s[i] != 0.0f ? local[i] / s[i] : 0.0f;
  t.setLocalPosition(t.localPosition() + local);
}

void applyMove(const TweenRecord& r, Transform& t, float e, bool done) {
  const bool local = r.kind == TweenKind::MoveLocal;
  Vec4 v = done ? r.to : mix(r.from, r.to, e);
  if (r.axis == kAllAxes) return writePosition(t, local, Vec3(v));
  if (!local) return setWorldAxis(t, r.axis, v.x);
  Vec3 p = t.localPosition();
  p[r.axis] = v.x;
  t.setLocalPosition(p);
}

// Sets the value at eased progress e; `done` sets the exact end value.
void apply(TweenRecord& r, GameObject& obj, float e, bool done) {
  Transform& t = obj.transform();
  switch (r.kind) {
    case TweenKind::Move:
    case TweenKind::MoveLocal: return applyMove(r, t, e, done);
    case TweenKind::Rotate:
      return t.setRotation(fromEuler(done ? Vec3(r.to) : eulerAt(r, e)));
    case TweenKind::RotateLocal:
      return t.setLocalRotation(fromEuler(done ? Vec3(r.to) : eulerAt(r, e)));
    case TweenKind::RotateAround:
      return t.setLocalRotation(r.base * angleAxis(r.to.w * (done ? 1.0f : e), Vec3(r.to)));
    case TweenKind::Scale: return t.setLocalScale(Vec3(done ? r.to : mix(r.from, r.to, e)));
    case TweenKind::Path:
    case TweenKind::PathLocal:
      return writePosition(t, r.kind == TweenKind::PathLocal, r.path->point(done ? 1.0f : e));
    case TweenKind::Value:
      if (r.update) r.update(done ? r.to : mix(r.from, r.to, e));
      return;
    case TweenKind::Volume:
      return r.volume->setTweenVolume(done ? r.to.x : mix(r.from, r.to, e).x);
    case TweenKind::Opacity:
      return r.opacity->setTweenOpacity(done ? r.to.x : mix(r.from, r.to, e).x);
  }
}

// Forth over one duration, back over the next, for ever.
float pingPongPhase(double active, double duration) {
  double legs = active / duration;
  double leg = std::floor(legs);
  float f = static_cast<float>(legs - leg);
  return std::fmod(leg, 2.0) == 0 ? f : 1.0f - f;
}

}  // namespace

std::unique_ptr<WorldSystem> TweenSystem::create(World&, const WorldOptions&) {
  return std::make_unique<TweenSystem>();
}

TweenId TweenSystem::add(TweenKind kind, GameObject& target, float duration) {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  TweenRecord& r = slots_[slot];
  ++r.generation;  // a stale handle to the slot's last tween no longer matches
  r.live = true;
  r.bornPass = inPass_ ? pass_ : 0;
  r.kind = kind;
  r.duration = std::max(kMinTweenDuration, duration);
  r.target.reset(&target);
  ++live_;
  return makeId(slot, r.generation);
}

TweenRecord* TweenSystem::find(TweenId id) {
  return const_cast<TweenRecord*>(static_cast<const TweenSystem*>(this)->find(id));
}

const TweenRecord* TweenSystem::find(TweenId id) const {
  std::uint32_t slot = static_cast<std::uint32_t>(id & 0xffffffffu);
  auto generation = static_cast<std::uint32_t>(id >> 32);
  if (id == 0 || slot >= slots_.size()) return nullptr;
  const TweenRecord& r = slots_[slot];
  return (r.live && r.generation == generation) ? &r : nullptr;
}

bool TweenSystem::cancel(TweenId id) {
  if (!find(id)) return false;
  release(static_cast<size_t>(id & 0xffffffffu));
  return true;
}

int TweenSystem::cancel(const GameObject& target) {
  int n = 0;
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live && slots_[i].target == &target) {
      release(i);
      ++n;
    }
  return n;
}

void TweenSystem::cancelAll() {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live) release(i);
}

bool TweenSystem::isTweening(const GameObject& target) const {
  for (const TweenRecord& r : slots_)
    if (r.live && r.target == &target) return true;
  return false;
}

void TweenSystem::onAfterRoutines(World& world) {
  advanceAll(world.time().deltaTime, world.time().unscaledDeltaTime);
}

void TweenSystem::onShutdown(World&) {
  cancelAll();  // callbacks may hold things of the world's objects: let go of them first
}

void TweenSystem::advanceAll(float scaledDt, float realDt) {
  if (++pass_ == 0) ++pass_;  // 0 marks "made outside a pass"
  inPass_ = true;
  // Tweens added meanwhile land at the end or in freed slots; bornPass holds them back.
  for (size_t i = 0; i < slots_.size(); ++i) {
    TweenRecord& r = slots_[i];
    if (r.live && r.bornPass != pass_) advance(i, r.realTime ? realDt : scaledDt);
  }
  inPass_ = false;
  for (std::uint32_t slot : releasedInPass_) recycle(slot);
  releasedInPass_.clear();
}

void TweenSystem::advance(size_t slot, float dt) {
  TweenRecord& r = slots_[slot];
  GameObject* obj = r.target.get();
  bool faceGone = r.started && (r.kind == TweenKind::Volume || r.kind == TweenKind::Opacity) && !r.face;
  if (!obj || faceGone) return release(slot);  // its object is gone: stop without a word
  r.elapsed += dt;
  if (!r.started) {
    if (r.elapsed < r.delay) return;
    if (!begin(r, *obj)) return release(slot);
    r.started = true;
  }
  double active = r.elapsed - r.delay;
  bool done = false;
  float t = 1;
  if (r.pingPong) t = pingPongPhase(active, r.duration);
  else if (active >= r.duration) done = true;
  else t = static_cast<float>(active / r.duration);
  std::uint32_t generation = r.generation;
  apply(r, *obj, done ? 1.0f : Easing::evaluate(r.ease, t), done);
  // An update callback may have cancelled this tween; then it is not ours to finish.
  if (done && r.live && r.generation == generation) finish(slot);
}

void TweenSystem::finish(size_t slot) {
  TweenRecord& r = slots_[slot];
  Ref<Component> target = r.doneTarget;
  std::string op = std::move(r.doneOp);
  OwnedCallback<> fn = std::move(r.doneFn);
  release(slot);  // first, so the callback may start or cancel tweens on the same object
  if (Component* c = target.get(); c && !op.empty()) c->call(op);
  fn();
}

void TweenSystem::release(size_t slot) {
  TweenRecord& r = slots_[slot];
  if (!r.live) return;
  r.live = false;
  --live_;
  // Mid-pass the record may be the one whose callback is running: clear it afterwards.
  if (inPass_) releasedInPass_.push_back(static_cast<std::uint32_t>(slot));
  else recycle(slot);
}

void TweenSystem::recycle(size_t slot) {
  std::uint32_t generation = slots_[slot].generation;
  slots_[slot] = TweenRecord{};
  slots_[slot].generation = generation;
  free_.push_back(static_cast<std::uint32_t>(slot));
}

WS_REGISTER_SYSTEM(TweenSystem, 100)

}  // namespace eng
