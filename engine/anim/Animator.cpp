/*
 * Plays a controller on one object: a small state machine that picks the current state, blends
 * into the next and writes the resulting pose to the bound parts. Each update takes a transition
 * if no fade is running, moves the play times on, applies the pose and only then fires the clip
 * events passed on the way. Event handlers may call back into the animator, so generation_ is
 * raised whenever playback is restarted, redirected or disabled, and the remaining events of that
 * step are dropped. adopt must run before anything plays, as it sizes the parameters and bindings
 * to the controller.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimLibrary.h"
#include "engine/anim/AnimSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

Animator::Animator() = default;

// The system holds a raw pointer to this animator, so it has to be taken out before the memory
// goes.
Animator::~Animator() {
  if (system_) system_->remove(*this);
}

// ------------------------------------------------------------------ controller

bool Animator::setController(const AssetPath& path) {
  // Everything that can throw a LoadError comes before the first assignment, so after a failure
  // the previous controller keeps playing.
  try {
    auto data = AnimLibrary::controller(world().contentDir(), path.path);
    data->checkParts(transform());
    controller.path = path;
    controller.data = data;
    adopt(std::move(data));
    return true;
  } catch (const LoadError& e) {
    Log::errorf("'", gameObject().path(), "': Animator cannot use a controller: ", e.what());
    return false;
  }
}

// Null is accepted and takes the controller away: update then does nothing, and the parts keep
// their last pose. The path is cleared because the data did not come from a file.
bool Animator::setController(std::shared_ptr<const AnimController> data) {
  if (data) {
    try {
      data->checkParts(transform());
    } catch (const LoadError& e) {
      Log::errorf("'", gameObject().path(), "': Animator cannot use a controller: ", e.what());
      return false;
    }
  }
  controller.path = {};
  controller.data = data;
  adopt(std::move(data));
  return true;
}

// Parameter values start again from their defaults, and the rest poses are taken from the parts as
// they stand at this moment.
void Animator::adopt(std::shared_ptr<const AnimController> data) {
  data_ = std::move(data);
  params_.clear();
  bindings_.clear();
  current_ = next_ = Play{};
  if (data_) {
    for (const AnimParam& p : data_->params()) params_.push_back(p.initial ? 1 : 0);
    bindParts();
  }
  restart();
}

void Animator::bindParts() {
  // One binding per controller part, in the same order, as applyPose uses one index for both. A
  // part that is not found still gets an empty binding to keep the indices in step.
  for (const AnimPart& part : data_->parts()) {
    Binding b;
    if (Transform* t = AnimController::resolvePart(transform(), part.path)) {
      b.part.reset(&t->gameObject());
      b.rest = {t->localPosition(), t->localRotation(), t->localScale()};
    } else {
      Log::errorf("'", gameObject().path(), "': ", data_->label(), ": ", part.usedBy,
                  ": unknown part '", part.path, "'; it stays still");
    }
    bindings_.push_back(std::move(b));
  }
}

// Goes back to the default state and ends any fade, but leaves the parameters alone. Disabling and
// enabling with the same controller thus keeps bools and waiting triggers.
void Animator::restart() {
  ++generation_;
  fading_ = false;
  fadeElapsed_ = 0;
  if (data_) startState(data_->defaultState());
}

void Animator::startState(int state) { current_ = Play{state, 0, true}; }

// ------------------------------------------------------------------ hooks

void Animator::onEnable() {
  if (controller.data && controller.data != data_)
    adopt(controller.data);  // read with the scene; parts were checked then
  else
    restart();
  system_ = world().system<AnimSystem>();
  if (system_) system_->add(*this);
}

void Animator::onDisable() {
  // Stops the remaining events of a step when one of its handlers disables this animator.
  ++generation_;
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

// ------------------------------------------------------------------ parameters

int Animator::paramIndex(const std::string& name, ParamKind kind, const char* use) const {
  if (!data_) {
    Log::errorf("'", gameObject().path(), "': Animator.", use, "('", name, "'): no controller");
    return -1;
  }
  const int i = data_->findParam(name);
  if (i < 0) {
    Log::errorf("'", gameObject().path(), "': Animator.", use, ": ", data_->label(),
                " has no parameter '", name, "'");
    return -1;
  }
  if (data_->params()[static_cast<size_t>(i)].kind != kind) {
    Log::errorf("'", gameObject().path(), "': Animator.", use, ": '", name, "' is a ",
                kind == ParamKind::Bool ? "trigger, not a bool" : "bool, not a trigger");
    return -1;
  }
  return i;
}

void Animator::setBool(const std::string& name, bool value) {
  if (int i = paramIndex(name, ParamKind::Bool, "setBool"); i >= 0)
    params_[static_cast<size_t>(i)] = value ? 1 : 0;
}

bool Animator::getBool(const std::string& name) const {
  const int i = paramIndex(name, ParamKind::Bool, "getBool");
  return i >= 0 && params_[static_cast<size_t>(i)] != 0;
}

void Animator::setTrigger(const std::string& name) {
  if (int i = paramIndex(name, ParamKind::Trigger, "setTrigger"); i >= 0)
    params_[static_cast<size_t>(i)] = 1;
}

void Animator::resetTrigger(const std::string& name) {
  if (int i = paramIndex(name, ParamKind::Trigger, "resetTrigger"); i >= 0)
    params_[static_cast<size_t>(i)] = 0;
}

bool Animator::getTrigger(const std::string& name) const {
  const int i = paramIndex(name, ParamKind::Trigger, "getTrigger");
  return i >= 0 && params_[static_cast<size_t>(i)] != 0;
}

// ------------------------------------------------------------------ states

bool Animator::play(const std::string& state) {
  const int s = data_ ? data_->findState(state) : -1;
  if (s < 0) {
    Log::errorf("'", gameObject().path(), "': Animator.play: ",
                data_ ? data_->label() + " has no state '" + state + "'" : "no controller");
    return false;
  }
  ++generation_;
  fading_ = false;
  startState(s);
  return true;
}

// Form used by the "Play" operation; the result can be dropped because play has already logged an
// unknown state.
void Animator::playByName(const std::string& state) { play(state); }

// During a fade this is still the state being left; nextState names the one coming in.
std::string Animator::currentState() const {
  if (!data_ || current_.state < 0) return "";
  return data_->states()[static_cast<size_t>(current_.state)].name;
}

std::string Animator::nextState() const {
  if (!data_ || !fading_) return "";
  return data_->states()[static_cast<size_t>(next_.state)].name;
}

// ------------------------------------------------------------------ update

void Animator::update(float dt) {
  if (!data_ || current_.state < 0 || dt <= 0) return;
  // Also keeps the clips alive whose events pending_ points to.
  const std::shared_ptr<const AnimController> keep = data_;  // a handler may swap it
  const std::uint64_t generation = generation_;
  // A transition only starts from a settled state: a cross-fade is not interrupted.
  if (!fading_) takeTransition();
  pending_.clear();
  advance(current_, dt);
  if (fading_) {
    advance(next_, dt);
    fadeElapsed_ += dt;
  }
  applyPose();
  // The swap comes after the pose, which has just been written at full weight, and before the
  // events, so that it cannot overwrite a state chosen by a handler through play.
  if (fading_ && fadeElapsed_ >= fadeDuration_) {
    current_ = next_;
    fading_ = false;
  }
  fireEvents(pending_, generation);
}

// Transitions from any state are tried before those of the current state, and the first one ready
// wins.
void Animator::takeTransition() {
  const auto& all = data_->transitions();
  for (int i : data_->anyStateTransitions()) {
    const AnimTransition& t = all[static_cast<size_t>(i)];
    // From any state, but never restarting the state already playing.
    if (t.to != current_.state && ready(t)) return beginTransition(t);
  }
  for (int i : data_->transitionsFrom(current_.state))
    if (ready(all[static_cast<size_t>(i)])) return beginTransition(all[static_cast<size_t>(i)]);
}

bool Animator::ready(const AnimTransition& t) const {
  if (t.exitTime >= 0) {
    const AnimClip& clip = *data_->states()[static_cast<size_t>(current_.state)].clip;
    // The exit time counts in clip lengths, and play time does not wrap: with a 2 second clip and
    // exitTime 1.5 the transition waits until 3 seconds have been played.
    if (current_.time / clip.length() < t.exitTime) return false;
  }
  for (const AnimCondition& c : t.conditions) {
    const bool on = params_[static_cast<size_t>(c.param)] != 0;
    // Bools and triggers share one test: IsFalse wants the value off, the other two kinds want it
    // on. All conditions must hold.
    if (on != (c.kind != ConditionKind::IsFalse)) return false;
  }
  return true;
}

void Animator::beginTransition(const AnimTransition& t) {
  // Uses up only the triggers this transition asked for; others stay set until a transition takes
  // them or they are reset.
  for (const AnimCondition& c : t.conditions)
    if (c.kind == ConditionKind::Triggered) params_[static_cast<size_t>(c.param)] = 0;
  if (t.fade <= 0) {
    startState(t.to);
    return;
  }
  next_ = Play{t.to, 0, true};
  fading_ = true;
  fadeElapsed_ = 0;
  fadeDuration_ = t.fade;
}

// Adds the time scaled by the state's speed: from 0.9 with dt 0.1 and speed 2 it reaches 1.1, even
// in a clip of 1 second. Events are collected over that span before the time is stored, and fresh
// marks the first step of a state.
void Animator::advance(Play& play, float dt) {
  const AnimState& s = data_->states()[static_cast<size_t>(play.state)];
  const double to = play.time + static_cast<double>(dt) * s.speed;
  s.clip->collectEvents(play.time, to, play.fresh, pending_);
  play.time = to;
  play.fresh = false;
}

PartPose Animator::poseOf(const AnimState& s, float localTime, std::size_t part,
                          const PartPose& rest) const {
  // Starting from rest means that a state whose clip has no track for this part puts it back
  // there, instead of leaving it as the previous state had it.
  PartPose pose = rest;
  const int track = s.partTrack[part];
  if (track >= 0) s.clip->sample(static_cast<std::size_t>(track), localTime, pose);
  return pose;
}

void Animator::applyPose() const {
  const auto& parts = data_->parts();
  const auto& states = data_->states();
  const AnimState& out = states[static_cast<size_t>(current_.state)];
  const float outTime = out.clip->localTime(current_.time);
  const AnimState* in = fading_ ? &states[static_cast<size_t>(next_.state)] : nullptr;
  const float inTime = in ? in->clip->localTime(next_.time) : 0;
  // With a fade of 0.2 seconds and steps of 0.1 the weight is 0.5 in the first step and 1 in the
  // second, which ends the fade.
  const float w = in ? clamp01(fadeElapsed_ / fadeDuration_) : 0;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    GameObject* g = bindings_[p].part.get();
    // The part was not found when binding, or its object is no longer there.
    if (!g) continue;
    const PartPose& rest = bindings_[p].rest;
    PartPose pose = poseOf(out, outTime, p, rest);
    if (in) {
      const PartPose target = poseOf(*in, inTime, p, rest);
      pose.position = lerp(pose.position, target.position, w);
      pose.rotation = lerp(pose.rotation, target.rotation, w);
      pose.scale = lerp(pose.scale, target.scale, w);
    }
    Transform& t = g->transform();
    // Only the marked channels are written, so other code can drive the rest of the transform.
    const std::uint8_t ch = parts[p].channels;
    if (ch & kChannelPosition) t.setLocalPosition(pose.position);
    if (ch & kChannelRotation) t.setLocalRotation(pose.rotation);
    if (ch & kChannelScale) t.setLocalScale(pose.scale);
  }
}

// ------------------------------------------------------------------ events

bool Animator::stillPlaying(std::uint64_t generation) const {
  return generation == generation_ && isActiveAndEnabled();
}

void Animator::fireEvents(const std::vector<const ClipEvent*>& events, std::uint64_t generation) {
  for (const ClipEvent* e : events) {
    if (!stillPlaying(generation)) return;  // disabled, restarted or re-targeted by a handler
    fireEvent(*e, generation);
  }
}

void Animator::fireEvent(const ClipEvent& e, std::uint64_t generation) {
  bool heard = false;
  // Every component of this object that has the operation, and no other object.
  for (Component* c : gameObject().getComponents<Component>()) {
    // Checked before each component, since the handler of the one before may have disabled or
    // redirected this animator.
    if (!stillPlaying(generation)) return;
    const OpInfo* op = c->type().findOp(e.op);
    if (!op) continue;
    heard = true;
    op->call(*c, e.arg);
  }
  // Logged once per operation name, as a looping clip would otherwise repeat it on every pass. If
  // nothing was heard, no handler ran, so data_ is still the controller the event came from.
  if (heard || std::find(unheardOps_.begin(), unheardOps_.end(), e.op) != unheardOps_.end()) return;
  unheardOps_.push_back(e.op);
  Log::errorf("'", gameObject().path(), "': animation event '", e.op, "' of ", data_->label(),
              ": no component of this object has that operation");
}

WS_REGISTER(Animator) {
  t.field("controller", &Animator::controller)
      .op("SetTrigger", &Animator::setTrigger)
      .op("ResetTrigger", &Animator::resetTrigger)
      .op("Play", &Animator::playByName);
}

}  // namespace eng
