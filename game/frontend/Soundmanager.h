#pragma once
// The menu's sounds: music, clicks, the menu character's loop, and the game-wide mute flag
// (kept in memory only: sound is on again after the program restarts).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace game {

class Soundmanager : public eng::Component {
  WS_COMPONENT(Soundmanager)
 public:
  enum Clip { Music = 0, Click = 1, Levelclick = 2, Character = 3 };
  enum Channel { Musicchannel = 0, Clickchannel = 1, Characterchannel = 2 };

  static eng::Ref<Soundmanager> Obj;
  static bool Ismute;

  // Music, click, level click and the character's loop, by clip number (content/audio).
  std::vector<eng::AssetPath> Clips;
  std::vector<eng::Ref<eng::AudioSource>> _thissource;

  void Clicksound();
  void LevelClicksound();
  void Fadeinsound();
  void Fadeoutsound();
  void Checksoundsnow();
  void Mutesounds();
  void Playbg();
  void Playersounds();

  // Clip i as loaded (null when there is none).
  std::shared_ptr<eng::AudioClip> clip(int i) const;
  eng::AudioSource* channel(int i) const;

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void Playonce(int clipIndex);
  void Playloop(int channelIndex, int clipIndex);
  std::vector<std::shared_ptr<eng::AudioClip>> loaded_;
};

}  // namespace game
