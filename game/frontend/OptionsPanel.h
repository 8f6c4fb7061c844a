#pragma once
// The player's options on the settings page: toggles for the inverted vertical and the key
// hints, sliders for the steering sensitivity and the music and effects volumes, and a button
// that shows the key hints. Every change is applied and stored at once; the controls show the
// stored options each time the page is shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Scrollbar;
class Text;
}  // namespace eng

namespace game {

class KeyHints;

class OptionsPanel : public eng::Component {
  WS_COMPONENT(OptionsPanel)
 public:
  eng::Ref<eng::Text> invertText;        // "ON" / "OFF"
  eng::Ref<eng::Text> keyHintsText;      // "ON" / "OFF"
  eng::Ref<eng::Scrollbar> sensitivitySlider;
  eng::Ref<eng::Text> sensitivityText;   // "1.25X"
  eng::Ref<eng::Scrollbar> musicSlider;
  eng::Ref<eng::Text> musicText;         // "80%"
  eng::Ref<eng::Scrollbar> effectsSlider;
  eng::Ref<eng::Text> effectsText;
  eng::Ref<KeyHints> keyHints;           // the overlay the show button opens

  void toggleInvertVertical();
  void toggleKeyHints();
  void showKeyHints();
  // Every control as the stored options are.
  void refresh();

  // A slider's place 0..1 and the sensitivity it stands for.
  static float sensitivityAt(float place);
  static float placeOfSensitivity(float times);

  void onCreate() override;
  void onEnable() override;

 private:
  void listen(const eng::Ref<eng::Scrollbar>& slider, void (OptionsPanel::*changed)(float));
  void sensitivityMoved(float place);
  void musicMoved(float place);
  void effectsMoved(float place);
  void showTexts();
  bool refreshing_ = false;  // sliders set from the options do not store them again
};

}  // namespace game
