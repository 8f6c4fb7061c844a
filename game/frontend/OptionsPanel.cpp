/*
 * Connects the option controls to PlayerOptions, which holds the values; the panel keeps no copy
 * of them. A slider's callback turns its place into a value, passes it to a setter and rewrites
 * the texts from what was kept. refresh goes the other way, from the options to the sliders, and
 * blocks those callbacks while it runs.
 */
#include "game/frontend/OptionsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/frontend/KeyHints.h"
#include "game/frontend/PlayerOptions.h"
#include "game/frontend/Soundmanager.h"

namespace game {
namespace {

constexpr float kSensitivityRange = PlayerOptions::kMaxSensitivity - PlayerOptions::kMinSensitivity;
constexpr float kSensitivityStep = 0.05f;  // the slider moves in steps a player can read

void setText(const eng::Ref<eng::Text>& t, std::string s) {
  if (t) t->text = std::move(s);
}

const char* onOff(bool on) { return on ? "ON" : "OFF"; }

std::string percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100))) + "%"; }

std::string times(float sensitivity) {
  // The longest text in range, "2.00X", takes 6 bytes with its terminator; snprintf cuts off
  // anything beyond the buffer.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2fX", static_cast<double>(sensitivity));
  return buf;
}

void click() {
  if (Soundmanager::Obj) Soundmanager::Obj->Clicksound();
}

}  // namespace

// Place 0.51 gives 0.5 + 0.51 * 1.5 = 1.265, which is 25.3 steps and rounds to 25, so 1.25. Both
// ends are whole steps (10 and 40), so the limits can be reached exactly.
float OptionsPanel::sensitivityAt(float place) {
  const float raw = PlayerOptions::kMinSensitivity + std::clamp(place, 0.0f, 1.0f) * kSensitivityRange;
  return std::round(raw / kSensitivityStep) * kSensitivityStep;
}

float OptionsPanel::placeOfSensitivity(float times) {
  return std::clamp((times - PlayerOptions::kMinSensitivity) / kSensitivityRange, 0.0f, 1.0f);
}

void OptionsPanel::onCreate() {
  listen(sensitivitySlider, &OptionsPanel::sensitivityMoved);
  listen(musicSlider, &OptionsPanel::musicMoved);
  listen(effectsSlider, &OptionsPanel::effectsMoved);
}

// The flag is tested when the slider reports a change, not when it is subscribed. An unset slider
// is skipped, so the panel works with only some of its controls.
void OptionsPanel::listen(const eng::Ref<eng::Scrollbar>& slider, void (OptionsPanel::*changed)(float)) {
  if (!slider) return;
  slider->onValueChanged.subscribe(*this, [this, changed](float place) {
    if (!refreshing_) (this->*changed)(place);
  });
}

void OptionsPanel::onEnable() { refresh(); }

void OptionsPanel::refresh() {
  const PlayerOptions::Values& v = PlayerOptions::current();
  // If setValue reports a change, an unguarded callback would snap a stored 1.23 to 1.25 and save
  // it merely because the page was shown.
  refreshing_ = true;
  if (sensitivitySlider) sensitivitySlider->setValue(placeOfSensitivity(v.steeringSensitivity));
  if (musicSlider) musicSlider->setValue(v.musicVolume);
  if (effectsSlider) effectsSlider->setValue(v.effectsVolume);
  refreshing_ = false;
  // The callbacks were held back above, so the texts have to be written here.
  showTexts();
}

void OptionsPanel::showTexts() {
  const PlayerOptions::Values& v = PlayerOptions::current();
  setText(invertText, onOff(v.invertVertical));
  setText(keyHintsText, onOff(v.keyHints));
  setText(sensitivityText, times(v.steeringSensitivity));
  setText(musicText, percent(v.musicVolume));
  setText(effectsText, percent(v.effectsVolume));
}

void OptionsPanel::toggleInvertVertical() {
  PlayerOptions::setInvertVertical(!PlayerOptions::current().invertVertical);
  showTexts();
  click();
}

void OptionsPanel::toggleKeyHints() {
  PlayerOptions::setKeyHints(!PlayerOptions::current().keyHints);
  showTexts();
  click();
}

// Toggles the overlay only; the stored key hints option stays as it is.
void OptionsPanel::showKeyHints() {
  if (keyHints) keyHints->toggle();
  click();
}

// The handle stays where the player left it, at 0.51 for example; the next refresh moves it to
// 0.5, the place of the stored 1.25.
void OptionsPanel::sensitivityMoved(float place) {
  PlayerOptions::setSteeringSensitivity(sensitivityAt(place));
  showTexts();
}

void OptionsPanel::musicMoved(float place) {
  PlayerOptions::setMusicVolume(place);
  // Must follow the setter, because applySound takes the volumes from the options and not from
  // `place`.
  PlayerOptions::applySound(world());
  showTexts();
}

void OptionsPanel::effectsMoved(float place) {
  PlayerOptions::setEffectsVolume(place);
  PlayerOptions::applySound(world());
  showTexts();
}

// The slider handlers are not registered here: they are reached through the subscriptions made in
// onCreate.
WS_REGISTER(OptionsPanel) {
  t.field("invertText", &OptionsPanel::invertText)
      .field("keyHintsText", &OptionsPanel::keyHintsText)
      .field("sensitivitySlider", &OptionsPanel::sensitivitySlider)
      .field("sensitivityText", &OptionsPanel::sensitivityText)
      .field("musicSlider", &OptionsPanel::musicSlider)
      .field("musicText", &OptionsPanel::musicText)
      .field("effectsSlider", &OptionsPanel::effectsSlider)
      .field("effectsText", &OptionsPanel::effectsText)
      .field("keyHints", &OptionsPanel::keyHints)
      .op("toggleInvertVertical", &OptionsPanel::toggleInvertVertical)
      .op("toggleKeyHints", &OptionsPanel::toggleKeyHints)
      .op("showKeyHints", &OptionsPanel::showKeyHints)
      .op("refresh", &OptionsPanel::refresh);
}

}  // namespace game
