#pragma once
// The resume offer after a crash or a time-out: 5 s to watch a rewarded video and continue.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

namespace game {

class Watchvideotoresume : public eng::Component {
  WS_COMPONENT(Watchvideotoresume)
 public:
  eng::Ref<eng::GameObject> Levelfailset;
  static eng::Ref<Watchvideotoresume> Obj;
  eng::Ref<eng::Text> _Popuptext;
  float Timervalue = 5;  // seconds
  bool Starttimernow = false;
  eng::Ref<eng::Image> Countdowntimerimg;

  void Watchvideobuttonclicked();
  void Resumenow();
  void ShowLevelfailset();

  void onCreate() override;
  void onEnable() override;
  void onLateFrame() override;
};

}  // namespace game
