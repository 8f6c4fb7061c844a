/*
 * Slides the settings page in and out, switches the sound and hands control back to the menu.
 * onCreate parks the page and switches it off, so the object must be activated before Settingsopen
 * is called, as the menu does. The mute flag belongs to Soundmanager's class, and the button's
 * picture is set from it on opening and after each switch.
 */
#include "game/frontend/Settingspage.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "game/frontend/Menupage.h"
#include "game/frontend/Soundmanager.h"

namespace game {

void Settingspage::onCreate() {
  // Read before placeHidden moves the page, since this x is its resting place.
  Initialpos = transform().localPosition();
  slide_.setParts({{&gameObject(), Initialpos.x, SlidingPage::kHiddenX}});
  slide_.placeHidden();
  gameObject().setActive(false);
}

void Settingspage::Settingsopen() {
  slide_.slideIn();
  Checkmutetexture();
}

void Settingspage::Settingsclose() { slide_.slideOut(); }

// The menu slides in while this page slides out; its page buttons wait until Pageclosing no longer
// reports this page.
void Settingspage::Openmenu() {
  if (_Menuobj) {
    _Menuobj->setActive(true);
    if (auto* menu = _Menuobj->getComponent<Menupage>()) menu->Menuup();
  }
  Settingsclose();
  if (_Soundmanager) _Soundmanager->Clicksound();
}

void Settingspage::Mutefunction() {
  // Remembered before the flip, so that muting makes no click.
  bool unmuting = Soundmanager::Ismute;
  Soundmanager::Ismute = !Soundmanager::Ismute;
  if (_Soundmanager) {
    _Soundmanager->Checksoundsnow();
    // Heard, since the channels were just unmuted.
    if (unmuting) _Soundmanager->Clicksound();
  }
  Checkmutetexture();
}

void Settingspage::Checkmutetexture() {
  // While muted the button shows _Unmutetex, the state a press leads to.
  if (_Mutebutton) _Mutebutton->sprite = Soundmanager::Ismute ? _Unmutetex : _Mutetex;
}

void Settingspage::Disableit() {
  slide_.markHidden();
  gameObject().setActive(false);
}

void Settingspage::onFrame() {
  // Back returns to the main menu; M switches the sound.
  auto* input = slide_.keys();
  if (!input) return;
  // Back wins over M when both come in one frame.
  if (input->takeBackPress()) Openmenu();
  else if (input->getKeyDown(eng::Key::M)) Mutefunction();
}

WS_REGISTER(Settingspage) {
  t.field("_Menuobj", &Settingspage::_Menuobj)
      .field("_Mutetex", &Settingspage::_Mutetex)
      .field("_Unmutetex", &Settingspage::_Unmutetex)
      .field("_Mutebutton", &Settingspage::_Mutebutton)
      .field("_Soundmanager", &Settingspage::_Soundmanager)
      .op("Settingsopen", &Settingspage::Settingsopen)
      .op("Settingsclose", &Settingspage::Settingsclose)
      .op("Openmenu", &Settingspage::Openmenu)
      .op("Mutefunction", &Settingspage::Mutefunction)
      .op("Checkmutetexture", &Settingspage::Checkmutetexture)
      .op("Disableit", &Settingspage::Disableit);
}

}  // namespace game
