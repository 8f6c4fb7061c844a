/*
 * Fills two text columns from the flight key table once, then drives the panel with a deadline:
 * onStart shows it and sets the time, and onFrame hides it when that time passes or toggles it on
 * the hint key. The panel's own active state is the sole record of visibility.
 */
#include "game/frontend/KeyHints.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/flight/FlightKeys.h"
#include "game/frontend/PlayerOptions.h"

namespace game {

void KeyHints::onCreate() {
  std::string keys, actions;
  for (const FlightKeys::Hint& h : FlightKeys::hints()) {
    // The line break goes before each entry except the first, so row n of the actions lines up
    // with row n of the keys.
    actions += std::string(actions.empty() ? "" : "\n") + h.action;
    keys += std::string(keys.empty() ? "" : "\n") + h.keys;
  }
  if (keysText) keysText->text = keys;
  if (actionsText) actionsText->text = actions;
  if (panel) panel->setActive(false);
}

void KeyHints::onStart() {
  if (!showAtStart || !PlayerOptions::current().keyHints) return;
  show();
  // show() can decline, so the deadline is set only when the panel really came up.
  if (shown()) hideAt_ = time().realTime + showSeconds;
}

bool KeyHints::shown() const { return panel && panel->activeSelf(); }

// Keys are a desktop's: a phone has none to hint at.
void KeyHints::show() {
  if (!panel || !eng::Device::isDesktop()) return;
  panel->setActive(true);
}

void KeyHints::hide() {
  // Dropping the deadline keeps an old start timer from closing a panel that the player reopens
  // later.
  hideAt_ = -1;
  if (panel) panel->setActive(false);
}

void KeyHints::toggle() {
  if (shown()) hide();
  else show();
}

void KeyHints::onFrame() {
  if (hideAt_ >= 0 && time().realTime >= hideAt_) hide();
  auto* input = world().system<eng::InputSystem>();
  if (input && !input->pageKeysHeld() && input->keyDownThisFrame(FlightKeys::kHints)) toggle();
}

WS_REGISTER(KeyHints) {
  t.field("panel", &KeyHints::panel)
      .field("keysText", &KeyHints::keysText)
      .field("actionsText", &KeyHints::actionsText)
      .field("showAtStart", &KeyHints::showAtStart)
      .field("showSeconds", &KeyHints::showSeconds)
      .op("show", &KeyHints::show)
      .op("hide", &KeyHints::hide)
      .op("toggle", &KeyHints::toggle);
}

}  // namespace game
