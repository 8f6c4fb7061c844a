#pragma once
// How a menu page comes and goes: its parts slide along one axis to where they rest when shown
// and back off screen, the page switches itself off with its own delayed `Disableit` once it
// has slid out, and its keys act only while it is shown, not in the frame that opened it and
// not while a pop-up or platform screen holds the keys. Each page of the menu owns one.
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace eng {
class Component;
class GameObject;
class InputSystem;
}  // namespace eng

namespace game {

class SlidingPage {
 public:
  static constexpr float kHiddenY = 1000;   // the main menu's halves off screen, below and above
  static constexpr float kHiddenX = -1500;  // side pages off screen to the left
  static constexpr float kSlideInDelay = 0.25f;  // seconds
  static constexpr float kSlideIn = 0.35f;       // seconds
  static constexpr float kSlideOut = 0.15f;      // seconds; also the wait before the switch-off
  static constexpr const char* kSwitchOff = "Disableit";  // the page's own operation

  enum class Axis { X, Y };  // local axis the parts move on
  struct Part {
    eng::Ref<eng::GameObject> object;
    float shown = 0;   // local coordinate on the axis while shown
    float hidden = 0;  // local coordinate on the axis while hidden
  };

  // `page` is the component whose `Disableit` switches the page off; `outEase` the easing of
  // its slide out.
  SlidingPage(eng::Component& page, Axis axis, eng::Ease outEase);

  void setParts(std::vector<Part> parts) { parts_ = std::move(parts); }
  // Every part to its hidden place at once (the page's start, off screen).
  void placeHidden();
  // Cancels a pending switch-off, then the parts slide to their shown places after the delay.
  void slideIn();
  // The parts slide to their hidden places and the page is switched off kSlideOut later. A
  // slide-in still waiting on its delay is dropped, so it cannot bring a closed page back.
  void slideOut();
  // The page is no longer shown (switched off, or hidden at once by its owner).
  void markHidden();

  bool shown() const { return shown_; }
  // The switch-off is pending: the page is sliding out.
  bool closing() const;
  // The input system when the page's keys may act now, else null.
  eng::InputSystem* keys() const;

  // Shows or hides an optional object; an empty reference is skipped.
  static void show(const eng::Ref<eng::GameObject>& object, bool on);

 private:
  void setCoordinate(eng::GameObject& object, float value) const;
  eng::Tween slideTo(eng::GameObject& object, float value, float seconds) const;

  eng::Component& page_;
  Axis axis_;
  eng::Ease outEase_;
  std::vector<Part> parts_;
  bool shown_ = false;          // slid in (or sliding in) and not yet sent away
  long long openedFrame_ = -1;  // a key press that opened the page does not act on it too
};

}  // namespace game
