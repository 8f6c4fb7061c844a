/*
 * Runs one simulated advert at a time as a small state machine driven by real time. Opening it
 * suspends the game clock, builds the panel and reports Opened; each update then compares the
 * elapsed time with the advert's length and close delay, and lets a scripted viewer act. Every
 * normal close goes through finish, which resumes the clock and reports Closed, while shutdown
 * ends the advert silently. The owner has to keep calling update, since nothing here schedules it.
 */
#include "engine/services/AdScreen.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/OverlayJson.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

using nlohmann::json;
using OverlayJson::rect;

// Anchored to the top centre, so y is negative going down. The text starts empty and setText fills
// it by the line's name.
json line(const char* name, float y, int fontSize, const char* color) {
  return {{"name", name},
          {"components", {rect({0.5, 1}, {0.5, 1}, {0.5, 1}, {0, y}, {1700, fontSize * 1.6}),
                          {{"type", "Text"}, {"text", ""}, {"fontSize", fontSize}, {"color", color},
                           {"alignment", "MiddleCenter"}, {"fontStyle", "Bold"},
                           {"raycastTarget", false}}}}};
}

json button(const char* name, json anchor, json pos, json size, const char* color,
            const char* caption, int fontSize, bool active) {
  json b = OverlayJson::button(name, anchor, pos, size, color, caption, fontSize);
  b["active"] = active;
  return b;
}

json panelFile() {
  return OverlayJson::canvasRoot(
      "Advert", AdScreen::kSortOrder,
      {OverlayJson::fill("Backdrop", "#101820f5"), line("Network", -110, 64, "#ffffff"),
       line("Kind", -220, 50, "#ffd24a"), line("Unit", -300, 38, "#bcd8f0"),
       line("Countdown", -400, 56, "#ffffff"),
       button("Click area", {0.5, 0.5}, {0, -120}, {900, 260}, "#2f80ed", "LEARN MORE", 60, true),
       button("Close button", {1, 1}, {-100, -100}, {130, 130}, "#c0392b", "X", 70, false)});
}

const char* kindCaption(AdUnitKind kind) {
  return kind == AdUnitKind::Interstitial ? "Interstitial" : "Rewarded video";
}

}  // namespace

AdScreen::AdScreen(World& world, AdViewer defaultViewer)
    : world_(world), defaultViewer_(defaultViewer) {}

AdScreen::~AdScreen() = default;

// Uses real time because the game clock is suspended while an advert shows.
double AdScreen::elapsed() const { return showing_ ? world_.time().realTime - openedAt_ : 0; }

// Returns false and leaves the current advert alone if one is showing. Opened is reported before
// the first update, so an advert of length 0 still gives Opened and then Ended. A viewer that
// closes at second 0 finishes inside this call, which still returns true.
bool AdScreen::open(Advert advert, Listener listener) {
  if (showing_) return false;
  advert_ = std::move(advert);
  listener_ = std::move(listener);
  showing_ = true;
  ended_ = closeShown_ = clicked_ = false;
  openedAt_ = world_.time().realTime;
  world_.suspendGameClock();
  buildPanel();
  Log::infof("ads: ", advert_.network, " shows a ", adUnitKindName(advert_.kind), " (", advert_.unit,
             ", ", advert_.length, " s)");
  if (listener_) listener_(Moment::Opened, false);
  update();
  return true;
}

void AdScreen::buildPanel() {
  GameObject* panel = world_.instantiateJson(panelFile(), "advert panel");
  panel_.reset(panel);
  if (!panel) return;  // still shown and timed: the viewer and the clock do not need it drawn
  auto wire = [&](const char* child, void (AdScreen::*press)()) {
    Transform* t = panel->transform().find(child);
    if (auto* b = t ? t->gameObject().getComponent<Button>() : nullptr)
      b->onClick.subscribe(*panel, [this, press] { (this->*press)(); });
  };
  wire("Click area", &AdScreen::pressClick);
  wire("Close button", &AdScreen::pressClose);
  setText("Network", advert_.network);
  setText("Kind", kindCaption(advert_.kind));
  setText("Unit", advert_.unit);
}

void AdScreen::setText(const char* child, const std::string& text) {
  Transform* t = panel_ ? panel_->transform().find(child) : nullptr;
  if (auto* label = t ? t->gameObject().getComponent<Text>() : nullptr) label->text = text;
}

// The order matters: ended_ is settled before the viewer acts, so a watching viewer closes in the
// same update in which the advert ends. The flags make each step happen once, and 1e-9 absorbs
// rounding in the clock's difference.
void AdScreen::update() {
  if (!showing_) return;
  double t = elapsed();
  if (!ended_ && t + 1e-9 >= advert_.length) {
    ended_ = true;
    if (listener_) listener_(Moment::Ended, true);
  }
  if (!closeShown_ && t + 1e-9 >= advert_.closeAfter) {
    closeShown_ = true;
    if (Transform* b = panel_ ? panel_->transform().find("Close button") : nullptr)
      b->gameObject().setActive(true);
  }
  refreshTexts();
  actAsViewer();
}

void AdScreen::refreshTexts() {
  double left = advert_.length - elapsed();
  if (ended_) {
    setText("Countdown", "Advert finished");
    return;
  }
  // Rounds up, so 4.2 s left shows 5 and the count does not reach 0 before the end text replaces
  // it.
  int seconds = static_cast<int>(std::ceil(left - 1e-9));
  const char* what = advert_.kind == AdUnitKind::RewardedVideo ? "Reward in " : "Advert ends in ";
  setText("Countdown", what + std::to_string(seconds) + " s");
}

// The viewer is no player: it closes at its moment, close button or not.
void AdScreen::actAsViewer() {
  // The advert's own viewer, when set, overrides the screen's default.
  AdViewer v = advert_.viewer.value_or(defaultViewer_);
  double t = elapsed();
  switch (v.action) {
    case AdViewer::Action::Player: return;
    case AdViewer::Action::Watch:
      if (ended_) finish();
      return;
    case AdViewer::Action::Close:
      if (t + 1e-9 >= v.second) finish();
      return;
    case AdViewer::Action::Click:
      if (t + 1e-9 < v.second) return;
      pressClick();
      finish();
      return;
  }
}

// Counts one click per advert and leaves it open. The flag sent along tells whether the advert had
// already ended.
void AdScreen::pressClick() {
  if (!showing_ || clicked_) return;
  clicked_ = true;
  Log::infof("ads: the viewer clicked the ", advert_.network, " advert");
  if (listener_) listener_(Moment::Clicked, ended_);
}

// Ignored until closeAfter has passed. With length 30 and closeAfter 5, a press at 12 s closes the
// advert and reports it as not watched.
void AdScreen::pressClose() {
  if (!showing_ || !closeShown_) return;
  finish();
}

// The outcome and the listener are moved to locals and the state is cleared before Closed is
// reported, so the listener can open the next advert from inside the callback without its new
// state being overwritten.
void AdScreen::finish() {
  bool watched = ended_;
  Listener listener = std::move(listener_);
  listener_ = nullptr;
  showing_ = false;
  if (GameObject* p = panel_.get()) world_.destroy(*p);
  panel_.reset();
  world_.resumeGameClock();
  Log::infof("ads: the ", advert_.network, " advert closed", watched ? " after playing to the end" : " early");
  if (listener) listener(Moment::Closed, watched);
}

// Drops the listener, so no Closed arrives, and does not ask the world to destroy the panel as
// finish does. The clock is still resumed, to balance the suspend in open.
void AdScreen::shutdown() {
  if (!showing_) return;
  listener_ = nullptr;
  showing_ = false;
  panel_.reset();
  world_.resumeGameClock();
}

}  // namespace eng
