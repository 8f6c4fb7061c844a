#include "game/autoplay/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flight/FlightTuning.h"
#include "game/flight/Virtualjoystick.h"
#include "game/flight/wing.h"
#include "game/level/ContentIds.h"
#include "game/level/Helpscript.h"
#include "game/level/UIcontrol.h"

namespace game {

using eng::Vec2;
using eng::Vec3;

namespace {

constexpr int kStickFinger = 0;
constexpr int kButtonFinger = 1;
constexpr float kStep = static_cast<float>(eng::Time::kPhysicsStep);  // seconds
constexpr float kStuntSeconds = 2.2f;  // a stunt's coast and the climb back to cruise speed
constexpr int kReleaseLag = 2;         // physics steps before a released dive starts to ease

float horizontalDistance(const Vec3& a, const Vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

bool shown(const eng::Ref<eng::GameObject>& g) { return g && g->activeInHierarchy(); }

// Shown and not greyed out.
bool usable(const eng::Ref<eng::GameObject>& g) {
  if (!shown(g)) return false;
  auto* button = g->getComponent<eng::Button>();
  return !button || button->isInteractable();
}

// HUD control `index`, or none when the HUD lists fewer.
eng::Ref<eng::GameObject> control(const UIcontrol& ui, size_t index) {
  return index < ui.Controls.size() ? ui.Controls[index] : eng::Ref<eng::GameObject>{};
}

// The tutorial shows prompt `index` of `level`.
bool promptShown(int level, int index) {
  const Helpscript* help = Helpscript::obj.get();
  return help && help->Promptshown(level, index);
}

Vec2 centre(eng::GameObject& element) {
  auto* rect = element.getComponent<eng::RectTransform>();
  if (!rect) return Vec2{0};
  auto c = rect->screenCorners();
  return (c[0] + c[2]) * 0.5f;
}

}  // namespace

eng::InputSystem* Autopilot::inputSystem() const { return world().system<eng::InputSystem>(); }

void Autopilot::onStart() { gatherTargets(); }

void Autopilot::gatherTargets() {
  targets_.clear();
  for (const char* tag : {"Checkpoint", "Savepoint", "Stunts"})
    for (eng::GameObject* g : world().findAllWithTag(tag)) targets_.push_back({g, false});
  // Every course bends less than 90 degrees from +z, so the route runs forward in z.
  std::sort(targets_.begin(), targets_.end(), [](const Target& a, const Target& b) {
    return a.object->transform().position().z < b.object->transform().position().z;
  });
  if (eng::GameObject* finish = world().findWithTag("Finishpoint")) targets_.push_back({finish, true});
  next_ = 0;
  if (wing* w = wing::obj.get()) from_ = w->transform().position();
}

Autopilot::Target* Autopilot::nextTarget(const wing& w) {
  const Vec3 p = w.transform().position();
  while (next_ < targets_.size()) {
    Target& t = targets_[next_];
    if (t.finish) return &t;
    // Gone (collected) or behind: a ring is passed once the flyer is beyond its plane.
    bool passed = !t.object || !t.object->activeInHierarchy() ||
                  glm::dot(p - t.object->transform().position(), t.object->transform().forward()) > 0 ||
                  turnNow(w, next_);
    if (!passed) return &t;
    if (t.object) from_ = t.object->transform().position();
    ++next_;
  }
  return nullptr;
}

bool Autopilot::turnNow(const wing& w, size_t i) const {
  // Courses bend at their save points, which count for nothing: a player starts the turn
  // early there, where the arc onto the next line begins, and lets the save point go.
  const Target& t = targets_[i];
  if (i + 1 >= targets_.size() || !targets_[i + 1].object || !t.object->compareTag("Savepoint")) return false;
  const Vec3 here = t.object->transform().position(), next = targets_[i + 1].object->transform().position();
  Vec2 in{here.x - from_.x, here.z - from_.z}, out{next.x - here.x, next.z - here.z};
  if (glm::length(in) < 1 || glm::length(out) < 1) return false;
  float cosTurn = std::clamp(glm::dot(glm::normalize(in), glm::normalize(out)), -1.0f, 1.0f);
  float turn = std::acos(cosTurn);
  float speed = w.Assignspeed * w.Boostervalue * kStep;
  float radius = speed / (FlightTuning::kTurnRate * eng::kDeg2Rad);
  float lead = radius * std::tan(turn / 2);
  const Vec3 p = w.transform().position();
  return horizontalDistance(p, here) < lead;
}

Vec3 Autopilot::aimPoint(const Target& t) const {
  Vec3 p = t.object->transform().position();
  if (t.finish) p.y += finishAim;
  return p;
}

bool Autopilot::shouldDive(const wing& w, const Vec3& aim) const {
  // Where would a release now take it? The dive angle eases back to the glide a step at a time
  // while the speed value climbs to cruise; dive if that line still passes above the aim.
  const Vec3 p = w.transform().position();
  const float distance = horizontalDistance(p, aim);
  // A release reaches the flyer a frame or two later, so a running dive goes on that long.
  const bool diving = w._charanim && w._charanim->getBool("Downlean");
  const float gravity = -eng::Physics::gravity(world()).y;  // m/s^2, acting within each step
  float angle = w.val, speed = w.Assignspeed, along = 0, sink = 0;
  // The angle soon settles at the glide's: its sine and cosine are worked out again only when
  // it changes (this runs thousands of steps a frame).
  float sinAt = std::numeric_limits<float>::quiet_NaN(), cosine = 0, sine = 0;
  for (int i = 0; i < 5000 && along < distance; ++i) {
    speed = FlightTuning::nextSpeed(speed, w.Speed);
    float v = speed * w.Boostervalue * kStep;
    if (!(angle == sinAt)) {
      cosine = std::cos(angle * eng::kDeg2Rad);
      sine = std::sin(angle * eng::kDeg2Rad);
      sinAt = angle;
    }
    along += v * cosine * kStep;
    sink += v * sine * kStep + gravity * kStep * kStep;
    angle = FlightTuning::nextDiveAngle(angle, diving && i < kReleaseLag);
  }
  return p.y - sink > aim.y + 1;
}

void Autopilot::steer(const wing& w, const Vec3& aim) {
  const Vec3 p = w.transform().position();
  // Follow the line from the last target to the next one, looking a fixed way ahead along
  // it: heading for the target itself swings wildly when it is near and a little off.
  Vec2 along{aim.x - from_.x, aim.z - from_.z};
  if (glm::length(along) < 1) along = Vec2{aim.x - p.x, aim.z - p.z};
  along = glm::normalize(along);
  Vec2 rel{p.x - from_.x, p.z - from_.z};
  Vec2 ahead = Vec2{from_.x, from_.z} + along * (glm::dot(rel, along) + lookahead);
  float wanted = std::atan2(ahead.x - p.x, ahead.y - p.z) * eng::kRad2Deg;
  const float limit = FlightTuning::kHeadingLimit;
  wanted = std::clamp(wanted, w.Initialroty - limit, w.Initialroty + limit);
  const float error = eng::deltaAngle(w.Addrot.y, wanted);
  const float h = std::clamp(error / headingGain, -1.0f, 1.0f);
  const bool diving = w._charanim && w._charanim->getBool("Downlean");
  holdingStick = true;
  if (shouldDive(w, aim)) {
    wantedStick = {std::clamp(h, -0.55f, 0.55f), 0.8f};  // forward beats sideways: the dive holds
  } else if (diving) {
    wantedStick = {std::clamp(h, -0.35f, 0.35f), -0.45f};  // pull back to end the dive
  } else if (std::fabs(h) > 0.32f) {
    wantedStick = {h, 0};  // a lean turns harder
  } else if (std::fabs(error) > 0.3f) {
    wantedStick = {std::copysign(std::max(std::fabs(h), 0.06f), h), 0};  // a nudge, below the lean
  } else {
    holdingStick = false;  // on line: let go, the stick centres
  }
}

void Autopilot::moveStick(UIcontrol& ui) {
  auto* input = inputSystem();
  Virtualjoystick* stick = ui._virtualjoystickobj.get();
  if (!input) return;
  if (stick) stick->playerOptionsApply = false;  // its stick moves are tuned for the plain stick
  if (!holdingStick || !stick) {
    releaseStick();
    return;
  }
  auto* rect = stick->gameObject().getComponent<eng::RectTransform>();
  if (!rect) return;
  // The stick reads (2 px + 1, 2 py - 1) with its pivot at the lower right: as fractions of
  // the background from its lower-left corner that is ((x + 1) / 2, (y + 1) / 2).
  auto c = rect->screenCorners();  // lower-left, upper-left, upper-right, lower-right
  float fx = stick->Sidecount == 0 ? (wantedStick.x + 1) / 2 : (1 - wantedStick.x) / 2;
  float fy = (wantedStick.y + 1) / 2;
  Vec2 at = c[0] + (c[3] - c[0]) * fx + (c[1] - c[0]) * fy;
  if (!stickDown_) {
    input->injectPointer({eng::PointerPhase::Down, kStickFinger, at});
    stickDown_ = true;
  } else if (at != stickAt_) {
    input->injectPointer({eng::PointerPhase::Move, kStickFinger, at});
  }
  stickAt_ = at;
}

void Autopilot::releaseStick() {
  if (!stickDown_) return;
  if (auto* input = inputSystem()) input->injectPointer({eng::PointerPhase::Up, kStickFinger, stickAt_});
  stickDown_ = false;
}

void Autopilot::tap(const eng::Ref<eng::GameObject>& element) {
  auto* input = inputSystem();
  if (!input || !element) return;
  tapAt_ = centre(*element);
  input->injectPointer({eng::PointerPhase::Down, kButtonFinger, tapAt_});
  tapDown_ = true;
}

bool Autopilot::timeAsksForBoost(const wing& w, UIcontrol&) const {
  Vec3 from = w.transform().position();
  float distance = 0;
  for (size_t i = next_; i < targets_.size(); ++i) {
    if (!targets_[i].object) continue;
    Vec3 to = targets_[i].object->transform().position();
    distance += horizontalDistance(from, to);
    from = to;
  }
  int stuntsLeft = std::max(0, UIcontrol::Targetstutncount - UIcontrol::Collectedstuntcount);
  float eta = distance / (w.Speed * kStep) + kStuntSeconds * static_cast<float>(stuntsLeft);
  return UIcontrol::_Finishedtime + eta > boostShare * UIcontrol::_Timervalue;
}

void Autopilot::pressButtons(const wing& w, UIcontrol& ui) {
  auto* input = inputSystem();
  if (!input) return;
  if (tapDown_) {  // a tap is a press this frame and a release the next
    input->injectPointer({eng::PointerPhase::Up, kButtonFinger, tapAt_});
    tapDown_ = false;
    return;
  }
  if (w.Isstuntnow) return;
  // The tutorial's boost and stunt prompts wait for a press, whatever the meter or the count.
  const bool stuntWanted = UIcontrol::Collectedstuntcount < UIcontrol::Targetstutncount || promptShown(2, 1);
  const bool boostPrompt = promptShown(1, 1);
  if (stuntWanted && shown(ui.Stuntfillset) && usable(control(ui, hud::kStunt))) {
    tap(control(ui, hud::kStunt));
  } else if (usable(control(ui, hud::kBoost)) &&
             (boostPrompt || (!w.Isbooster && w.Boosterincrementvalue >= boostMeter && timeAsksForBoost(w, ui)))) {
    tap(control(ui, hud::kBoost));
  }
}

bool Autopilot::answerStickPrompt(UIcontrol& ui) {
  if (!promptShown(1, 0)) return false;
  // A finger that was down before the stick came on has no hold on it: lift it, then press.
  if (stickDown_) {
    releaseStick();
  } else {
    holdingStick = true;
    wantedStick = Vec2{0};
    moveStick(ui);
  }
  return true;
}

void Autopilot::onLateFrame() {
  wing* w = wing::obj.get();
  UIcontrol* ui = UIcontrol::obj.get();
  if (!w || !ui) return;
  const bool flying = w->Isstartnow && !w->Isstop && !w->Isstuntnow && w->Flycount == 1 &&
                      shown(ui->_Controlset);
  if (shown(ui->_Controlset) || tapDown_) pressButtons(*w, *ui);
  if (flying && answerStickPrompt(*ui)) return;
  Target* t = flying ? nextTarget(*w) : nullptr;
  if (t && t->object) steer(*w, aimPoint(*t));
  else holdingStick = false;
  moveStick(*ui);
}

WS_REGISTER(Autopilot) {
  t.field("headingGain", &Autopilot::headingGain)
      .field("boostMeter", &Autopilot::boostMeter)
      .field("boostShare", &Autopilot::boostShare)
      .field("finishAim", &Autopilot::finishAim)
      .field("lookahead", &Autopilot::lookahead);
}

}  // namespace game
