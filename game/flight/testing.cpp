/*
 * Hands the text to its new parent once, unless either reference is unset.
 */
#include "game/flight/testing.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void testing::onStart() {
  if (!gm4 || !textFiledd) return;
  textFiledd->transform().setParent(&gm4->transform(), false);
}

WS_REGISTER(testing) { t.field("gm4", &testing::gm4).field("textFiledd", &testing::textFiledd); }

}  // namespace game
