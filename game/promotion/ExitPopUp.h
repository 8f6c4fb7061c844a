#pragma once
// The exit confirmation on the back key. A back press nobody else took (pages take theirs
// first; this looks late in the frame) goes to the web view bridge when a view shows, or when
// the device is online and an exit page is configured; otherwise it opens the game's own
// exit panel, or closes it when open. A view that shows is always hidden first, so back never
// strands the player under a page. While another pop-up or a platform screen holds the pages'
// keys the press is left to it. While the panel shows it holds the pages' keys.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ExitPopUp : public eng::Component {
  WS_COMPONENT(ExitPopUp)
 public:
  static constexpr float kYesGrowDelay = 0.4f;  // seconds
  static constexpr float kNoGrowDelay = 0.5f;

  static eng::Ref<ExitPopUp> instance;
  eng::Ref<eng::GameObject> ExitInNoNet;  // the exit panel, with its dimmed background
  eng::Ref<eng::GameObject> PopUp;        // the panel that drops in
  eng::Ref<eng::GameObject> YesBtn;
  eng::Ref<eng::GameObject> NoBtn;
  bool isNativeExtiOpened = false;

  void YesClick();
  void NoClick();

  void onCreate() override;
  void onEnable() override;
  void onLateFrame() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void backPressed();
  void openPanel();
  void closePanel();
  void holdKeys(bool on);
};

}  // namespace game
