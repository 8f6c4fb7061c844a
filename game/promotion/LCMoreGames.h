#pragma once
// The more-games strip over the level-complete panel: one slot at a time, each level
// completion advertising the next game in turn, across runs ("LastShownMGIndex"). It lives on
// the start scene's persistent promotion canvas beside AdManager, whose more-games lists
// (pictures and click links) it shows; those lists may be shorter than the slots, or than
// each other, so every index is checked before use.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class PixelImage;
}

namespace game {

class LCMoreGames : public eng::Component {
  WS_COMPONENT(LCMoreGames)
 public:
  static constexpr const char* kLastShownKey = "LastShownMGIndex";
  static constexpr int kSlots = 10;  // the configuration names ten pictures at most

  std::vector<eng::Ref<eng::GameObject>> MGList;  // one per slot (ten at most), each with an image
  static eng::Ref<LCMoreGames> instance;
  bool IsCreatedMGList = false;  // the pictures have been put into the slots
  int MgListCount = 0;

  void Open();
  void Close();
  void CreateMGList(int count);
  void MGBtnClick(int index);

  void onCreate() override;

  // The name the downloaded picture of a slot is registered under for drawing.
  static std::string slotPictureName(int slot);

 private:
  int slotCount() const;
  void setPicture(int slot, const eng::PixelImage& picture);
};

}  // namespace game
