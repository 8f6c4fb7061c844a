#pragma once
// The settings page: slides in from the left; its one setting is sound on or off.
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/frontend/SlidingPage.h"

namespace eng {
class Image;
}

namespace game {

class Soundmanager;

class Settingspage : public eng::Component {
  WS_COMPONENT(Settingspage)
 public:
  eng::Vec3 Initialpos{0};
  eng::Ref<eng::GameObject> _Menuobj;
  eng::AssetPath _Mutetex;    // shown while sound is on
  eng::AssetPath _Unmutetex;  // shown while sound is off
  eng::Ref<eng::Image> _Mutebutton;
  eng::Ref<Soundmanager> _Soundmanager;

  void Settingsopen();
  void Settingsclose();
  void Openmenu();
  void Mutefunction();
  void Checkmutetexture();
  void Disableit();

  const SlidingPage& slider() const { return slide_; }

  void onCreate() override;
  void onFrame() override;

 private:
  SlidingPage slide_{*this, SlidingPage::Axis::X, eng::Ease::OutBack};
};

}  // namespace game
