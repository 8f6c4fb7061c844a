#pragma once
// Every sound of a level: a fixed table of clips and a fixed list of channels, each operation
// one clip on one channel. Callers reach it through `obj` (or the flyer's reference) and skip
// it while the level has none.
//
// Contract names (scene files, stored data): class `Ingamesoundmanger`; fields `_clips`,
// `_thissource`, `_Playersoundindex`; class-wide `obj`, `_Trackclipnumber`; operations
// `Helicoptersound`, `Playambiencesound`, `Checktracksound`, `Playplayersoundnow`, `Playersound`,
// `Checkpointsound`, `Stuntsound`, `Playerstuntsound`, `Completesound`, `Failsound`,
// `Playerhitsound`, `Stopbgsound`, `Stopplayersound`.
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

class Ingamesoundmanger : public eng::Component {
  WS_COMPONENT(Ingamesoundmanger)
 public:
  enum Clip {
    Helicopterclip = 0, Ambienceclip = 1, Firsttrackclip = 2, Windclip = 6, Checkpointclip = 9,
    Stuntclip = 10, Endclip = 11, Hitclip = 13, Whooshclip = 14, NearMissClip = 15
  };
  enum Channel {
    Helicopterchannel = 0, Ambiencechannel = 1, Musicchannel = 2, Checkpointchannel = 3,
    Stuntchannel = 4, Windchannel = 5, Completechannel = 6, Failchannel = 7, Hitchannel = 8,
    Whooshchannel = 9, NearMissChannel = 10
  };

  static eng::Ref<Ingamesoundmanger> obj;
  static int _Trackclipnumber;  // 0..3, kept across scenes

  std::vector<eng::AssetPath> _clips;
  std::vector<eng::Ref<eng::AudioSource>> _thissource;
  int _Playersoundindex = 0;  // the wind variant that needs no cross-fade

  void Helicoptersound();
  void Playambiencesound();
  void Checktracksound();
  void Playplayersoundnow();
  void Playersound(int Number);
  void Checkpointsound();
  void Stuntsound();
  void Playerstuntsound();
  void Completesound();
  void Failsound();
  void Playerhitsound();
  void Stopbgsound();
  void Stopplayersound();
  // A short rush of air as the flyer skims past terrain or a prop.
  void nearMissSound();

  // Clip i, decoded on first use (null when the table has none there or it cannot be read).
  std::shared_ptr<eng::AudioClip> clip(int i);
  eng::AudioSource* channel(int i) const;

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void Play(int channelIndex, int clipIndex, bool loop);
  void Playloop(int channelIndex, int clipIndex);
  void Playonce(int channelIndex, int clipIndex);
  void Silence(int channelIndex);

  std::vector<std::shared_ptr<eng::AudioClip>> loaded_;
  std::vector<bool> tried_;
  bool trackErrorLogged_ = false;
};

}  // namespace game
