/*
 * Shows one follow button at a time and keeps the place in the rotation in the settings store.
 * Open reveals the panel, fills in the coin amounts and calls GetBtnDisplay, which picks a service
 * and stores the next position; each click handler passes the follow to AdManager and then picks
 * again. The follow keys are only read here, whereas the position is both read and written.
 */
#include "game/promotion/SocialBtnsController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/PopUpMotion.h"

namespace game {

eng::Ref<SocialBtnsController> SocialBtnsController::instance;

void SocialBtnsController::onCreate() {
  instance = this;
  // Hidden until a button asks for it: the persistent canvas would otherwise open it over
  // the start screen.
  gameObject().setActive(false);
}

void SocialBtnsController::onEnable() {
  // Shown by something other than Open (a parent shown again): that is an opening too.
  if (!opening_) Open();
}

void SocialBtnsController::Open() {
  // Activation triggers onEnable, which would call Open again. Without the flag one opening would
  // choose twice: from position 0 it would pass over Facebook and show YouTube.
  opening_ = true;
  gameObject().setActive(true);
  opening_ = false;
  PopUpMotion::holdKeys(*this, true);
  if (PopUp) PopUpMotion::slideIn(*PopUp);
  openedFrame_ = static_cast<int>(time().frameCount);
  const std::array<std::pair<eng::Ref<eng::Text>, int>, kServices> coins{
      {{FBCoinsTxt, FBRewardCoins}, {YoutubeCoinsTxt, YoutubeRewardCoins},
       {TwitterCoinsTxt, TwitterRewardCoins}, {InstagramCoinsTxt, InstagramRewardCoins}}};
  for (const auto& [text, amount] : coins)
    if (text) text->text = std::to_string(amount);
  // Just a starting value: GetBtnDisplay reads the position again and replaces this, unless all
  // four services are used.
  BtnType = eng::Store::current().readInt(kNextServiceKey, 0).value;
  for (int s = 0; s < kServices; ++s) showButton(s, false);
  GetBtnDisplay();
}

void SocialBtnsController::Close() {
  PopUpMotion::holdKeys(*this, false);
  gameObject().setActive(false);
}

bool SocialBtnsController::used(int service) {
  // A missing key reads as "false"; any other text than "false" counts as followed.
  return eng::Store::current().getString(kUsedKeys[static_cast<size_t>(service)], "false") != "false";
}

// Offers the stored service, or the next one not yet followed, and stores the one after it.
// One turn of the four at most: a stored number outside them starts at Facebook.
void SocialBtnsController::GetBtnDisplay() {
  eng::SettingsStore& store = eng::Store::current();
  // Each pass over a used service moves the stored position one on. With 2 stored and Twitter and
  // Instagram used, the passes store 3, then 0, and the third shows Facebook and stores 1.
  for (int turn = 0; turn <= kServices; ++turn) {
    for (int s = 0; s < kServices; ++s) showButton(s, false);
    IsFoundPossibility = false;
    bool allUsed = true;
    for (int s = 0; s < kServices; ++s) allUsed = allUsed && used(s);
    // The buttons were hidden above, so the panel is left with none showing and the position
    // unchanged.
    if (allUsed) return;
    const eng::StoreRead<int> stored = store.readInt(kNextServiceKey, 0);
    int t = stored.value;
    // The 4 stored after Instagram becomes 0 here.
    if (t < 0 || t >= kServices) t = 0;
    BtnType = t;
    if (!used(t)) {
      showButton(t, true);
      IsFoundPossibility = true;
      BtnType = t + 1;  // 4 after Instagram: the next choice starts again at Facebook
      // After a failed read the button still shows, but the position is not written, so a guess
      // never replaces what the store holds.
      if (!stored.failed()) store.setInt(kNextServiceKey, BtnType);
      return;
    }
    // Past a used service the wrap is made at once: 1 gives 2, 3 gives 0.
    BtnType = t + 1 > kServices - 1 ? 0 : t + 1;
    // An unreadable store cannot be stepped through: offer nothing rather than guess.
    if (stored.failed() || !store.setInt(kNextServiceKey, BtnType)) return;
  }
}

void SocialBtnsController::FacebookBtnClick() {
  if (AdManager::instance) AdManager::instance->FBLike(FBRewardCoins);
  // A new choice is made whether or not an AdManager took the follow.
  GetBtnDisplay();
}

void SocialBtnsController::YoutubeBtnClick() {
  if (AdManager::instance) AdManager::instance->YoutubeSubscribe(YoutubeRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::TwitterBtnClick() {
  if (AdManager::instance) AdManager::instance->TwitterFollow(TwitterRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::InstagramBtnClick() {
  if (AdManager::instance) AdManager::instance->InstagramFollow(InstagramRewardCoins);
  GetBtnDisplay();
}

eng::Button* SocialBtnsController::button(int service) const {
  // The order must match the service numbers and kUsedKeys, or a button would be shown for another
  // service's follow key.
  const std::array<const eng::Ref<eng::Button>*, kServices> buttons{&FacebookBtn, &YoutubeBtn, &TwitterBtn,
                                                                     &InstagramBtn};
  // `service` must be 0 to 3, which GetBtnDisplay ensures for the stored number; an unset button
  // is skipped by showButton.
  return buttons[static_cast<size_t>(service)]->get();
}

void SocialBtnsController::showButton(int service, bool shown) const {
  if (eng::Button* b = button(service)) b->gameObject().setActive(shown);
}

void SocialBtnsController::onFrame() {
  // A back press that opened the panel may still be waiting in this frame and would close it at
  // once.
  if (time().frameCount == openedFrame_) return;
  auto* input = world().system<eng::InputSystem>();
  if (input && input->takeBackPress()) Close();
}

// Covers a panel hidden through its parent, which does not pass through Close.
void SocialBtnsController::onDisable() { PopUpMotion::holdKeys(*this, false); }
void SocialBtnsController::onDestroy() { PopUpMotion::holdKeys(*this, false); }

WS_REGISTER(SocialBtnsController) {
  t.field("PopUp", &SocialBtnsController::PopUp)
      .field("FacebookBtn", &SocialBtnsController::FacebookBtn)
      .field("YoutubeBtn", &SocialBtnsController::YoutubeBtn)
      .field("TwitterBtn", &SocialBtnsController::TwitterBtn)
      .field("InstagramBtn", &SocialBtnsController::InstagramBtn)
      .field("FBCoinsTxt", &SocialBtnsController::FBCoinsTxt)
      .field("YoutubeCoinsTxt", &SocialBtnsController::YoutubeCoinsTxt)
      .field("TwitterCoinsTxt", &SocialBtnsController::TwitterCoinsTxt)
      .field("InstagramCoinsTxt", &SocialBtnsController::InstagramCoinsTxt)
      .field("FBRewardCoins", &SocialBtnsController::FBRewardCoins)
      .field("YoutubeRewardCoins", &SocialBtnsController::YoutubeRewardCoins)
      .field("TwitterRewardCoins", &SocialBtnsController::TwitterRewardCoins)
      .field("InstagramRewardCoins", &SocialBtnsController::InstagramRewardCoins)
      .field("BtnType", &SocialBtnsController::BtnType)
      .field("IsFoundPossibility", &SocialBtnsController::IsFoundPossibility)
      .op("Open", &SocialBtnsController::Open)
      .op("Close", &SocialBtnsController::Close)
      .op("GetBtnDisplay", &SocialBtnsController::GetBtnDisplay)
      .op("FacebookBtnClick", &SocialBtnsController::FacebookBtnClick)
      .op("YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick)
      .op("TwitterBtnClick", &SocialBtnsController::TwitterBtnClick)
      .op("InstagramBtnClick", &SocialBtnsController::InstagramBtnClick);
}

}  // namespace game
