/*
 * Shows one more-games slot at a time and opens its link on a click. CreateMGList puts AdManager's
 * pictures into the slot images, while Open picks the slot after the stored one and saves its
 * index for the next opening. Open also works before CreateMGList has run, because slotCount then
 * goes by the length of MgImgList. The object switches itself off at creation and stays hidden
 * until Open.
 */
#include "game/promotion/LCMoreGames.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/render/RenderScene.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "game/promotion/AdManager.h"

namespace game {

eng::Ref<LCMoreGames> LCMoreGames::instance;

void LCMoreGames::onCreate() {
  instance = this;
  IsCreatedMGList = false;
  gameObject().setActive(false);
}

std::string LCMoreGames::slotPictureName(int slot) { return "download:moregames_" + std::to_string(slot); }

// The slots that can be offered: the built list's count, or the pictures expected while the
// list is not built yet (so an early opening still moves on), never more than the scene has.
int LCMoreGames::slotCount() const {
  const AdManager* ads = AdManager::instance.get();
  const int listed = IsCreatedMGList ? MgListCount : ads ? static_cast<int>(ads->MgImgList.size()) : 0;
  // With 12 listed and 8 objects in MGList the limit is min(10, 8), so the result is 8; a negative
  // count gives 0.
  return std::clamp(listed, 0, std::min(kSlots, static_cast<int>(MGList.size())));
}

void LCMoreGames::Open() {
  const AdManager* ads = AdManager::instance.get();
  if (!ads || ads->MgImgList.empty()) return;
  const int count = slotCount();
  if (count == 0) return;
  gameObject().setActive(true);
  // Hides the slot left on by the last opening, so that only the chosen one shows.
  for (auto& slot : MGList)
    if (slot) slot->setActive(false);
  eng::SettingsStore& store = eng::Store::current();
  const eng::StoreRead<int> last = store.readInt(kLastShownKey, -1);
  int next = last.value + 1;  // a stored value outside the list starts again
  // With count 4, a stored 3 becomes 4 and wraps to 0; with nothing stored, the default -1 leads
  // to slot 0.
  if (next < 0 || next >= count) next = 0;
  if (eng::GameObject* slot = MGList[static_cast<size_t>(next)].get()) slot->setActive(true);
  if (!last.failed()) store.setInt(kLastShownKey, next);  // an unreadable store keeps its turn
}

void LCMoreGames::Close() { gameObject().setActive(false); }

void LCMoreGames::CreateMGList(int count) {
  // Both fields are set before AdManager is looked up, so slotCount goes by this count even if no
  // picture could be placed.
  MgListCount = count;
  IsCreatedMGList = true;
  const AdManager* ads = AdManager::instance.get();
  if (!ads) return;
  const size_t slots = std::min(ads->MgImgList.size(), MGList.size());
  // A null picture leaves its slot's image as it is and does not move later ones up: entry i
  // belongs to slot i.
  for (size_t i = 0; i < slots; ++i)
    if (ads->MgImgList[i]) setPicture(static_cast<int>(i), *ads->MgImgList[i]);
}

void LCMoreGames::setPicture(int slot, const eng::PixelImage& picture) {
  eng::GameObject* obj = MGList[static_cast<size_t>(slot)].get();
  eng::Image* image = obj ? obj->getComponent<eng::Image>() : nullptr;
  if (!image) return;
  const std::string name = slotPictureName(slot);
  eng::RenderScene::of(world()).materials().setTexture(name, picture);
  image->sprite = eng::AssetPath{name};
  image->color = eng::Color(1, 1, 1, 1);  // the picture as it came
}

void LCMoreGames::MGBtnClick(int index) {
  const AdManager* ads = AdManager::instance.get();
  if (!ads || index < 0 || index >= static_cast<int>(ads->MgLinkToList.size()) ||
      ads->MgLinkToList[static_cast<size_t>(index)].empty()) {
    eng::Log::infof("----- more games slot ", index, ": no link to open");
    return;
  }
  eng::Device::openURL(ads->MgLinkToList[static_cast<size_t>(index)]);
}

WS_REGISTER(LCMoreGames) {
  t.field("MGList", &LCMoreGames::MGList)
      .field("IsCreatedMGList", &LCMoreGames::IsCreatedMGList)
      .field("MgListCount", &LCMoreGames::MgListCount)
      .op("Open", &LCMoreGames::Open)
      .op("Close", &LCMoreGames::Close)
      .op("CreateMGList", &LCMoreGames::CreateMGList)
      .op("MGBtnClick", &LCMoreGames::MGBtnClick);
}

}  // namespace game
