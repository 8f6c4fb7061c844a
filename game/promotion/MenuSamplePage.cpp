/*
 * Turns two named operations into scene loads through the world: one for the ad test page, one for
 * the game's own menu.
 */
#include "game/promotion/MenuSamplePage.h"

#include "engine/core/World.h"
#include "game/promotion/AdsCheckSamplePage.h"

namespace game {

void MenuSamplePage::OpenAdsCheck() { world().loadScene(AdsCheckSamplePage::kScene); }
void MenuSamplePage::OpenGameMenu() { world().loadScene(kGameMenuScene); }

WS_REGISTER(MenuSamplePage) {
  t.op("OpenAdsCheck", &MenuSamplePage::OpenAdsCheck).op("OpenGameMenu", &MenuSamplePage::OpenGameMenu);
}

}  // namespace game
