/*
 * Copies the stored coin total into a text each time the display is enabled; a total that changes
 * while it stays visible needs another CheckCashNow call.
 */
#include "game/frontend/Checkcash.h"

#include <string>

#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/frontend/Menupage.h"

namespace game {

eng::Ref<Checkcash> Checkcash::Obj;

void Checkcash::onCreate() { Obj = this; }

void Checkcash::onDestroy() {
  // A newer instance may have taken Obj over, so only the current holder clears it.
  if (Obj.get() == this) Obj.reset();
}

void Checkcash::onEnable() { CheckCashNow(); }

void Checkcash::CheckCashNow() {
  if (_Cashtext) _Cashtext->text = std::to_string(eng::Store::current().getInt(Menupage::Totalcashavailable));
}

WS_REGISTER(Checkcash) {
  t.field("_Cashtext", &Checkcash::_Cashtext).op("CheckCashNow", &Checkcash::CheckCashNow);
}

}  // namespace game
