#pragma once
// The resume offer after a crash or a time-out: 5 s to watch a rewarded video and continue.
//
// Contract names (scene files, stored data): class `Watchvideotoresume`; fields `Levelfailset`,
// `_Popuptext`, `Timervalue`, `Starttimernow`, `Countdowntimerimg`, `_Watchvideobtn`; class-wide
// `Obj`; operations `Watchvideobuttonclicked`, `Resumenow`, `ShowLevelfailset`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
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
  // The whole seconds left, inside the ring.
  eng::Ref<eng::Text> countdownText;
  // Unusable from a press until the video's result, so one offer asks for one video.
  eng::Ref<eng::Button> _Watchvideobtn;

  void Watchvideobuttonclicked();
  void Resumenow();
  void ShowLevelfailset();

  void onCreate() override;
  void onEnable() override;
  void onLateFrame() override;

 private:
  void onVideoResult(bool rewarded, int opening);
  void showCountdown();
  int opening_ = 0;           // counts the times the offer opened: a result belongs to one opening
  bool waitingForVideo_ = false;
};

}  // namespace game
