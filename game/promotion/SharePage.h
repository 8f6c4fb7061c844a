#pragma once
// The share pop-up: hands the game's share link to the share action and pays the sharing
// coins once per installation ("IsFBShared").
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace game {

class SharePage : public eng::Component {
  WS_COMPONENT(SharePage)
 public:
  static eng::Ref<SharePage> instance;
  eng::Ref<eng::GameObject> PopUp;
  eng::Ref<eng::GameObject> CloseBtn;
  eng::Ref<eng::Text> Desc;

  void Open();
  void ShareClick();
  void Close();

  void onCreate() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace game
