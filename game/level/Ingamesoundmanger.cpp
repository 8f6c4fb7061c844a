/*
 * Plays a level's sounds by starting one clip from `_clips` on one channel from `_thissource`.
 * Starting the level begins the helicopter, ambience and music loops, and the wind loop follows
 * five seconds later. The public operations go through `Play`, which fetches the clip with `clip`
 * and skips the request when the channel or the clip is missing. Music keeps itself going:
 * `Checktracksound` starts a track and books its own next call for when that track ends. Stopping
 * a loop only takes its volume to 0.
 */
#include "game/level/Ingamesoundmanger.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/flight/Instaneplayer.h"
#include "game/frontend/PlayerOptions.h"
#include "game/frontend/Soundmanager.h"

namespace game {

eng::Ref<Ingamesoundmanger> Ingamesoundmanger::obj;
int Ingamesoundmanger::_Trackclipnumber = 0;

namespace {
constexpr float kDip = 0.5f;  // seconds down, then up again after as long
}

// The stored options are reloaded and applied before `onStart` plays anything. `loaded_` and
// `tried_` get one slot per entry of `_clips`, and `clip` indexes them without a further check, so
// `_clips` must not grow afterwards.
void Ingamesoundmanger::onCreate() {
  obj = this;
  PlayerOptions::reload();
  PlayerOptions::applySound(world());
  // It comes inside the HUD template; the sounds belong to the level, not to the canvas.
  transform().setParent(nullptr);
  loaded_.assign(_clips.size(), nullptr);
  tried_.assign(_clips.size(), false);
}

// The reference is cleared only if it still points here, so a newer instance that has already
// taken `obj` keeps it.
void Ingamesoundmanger::onDestroy() {
  if (obj.get() == this) obj.reset();
}

void Ingamesoundmanger::onStart() {
  if (eng::AudioSource* heli = channel(Helicopterchannel))
    heli->transform().setPosition(Instaneplayer::_Playerpos);
  if (Soundmanager::Ismute)
    for (auto& ch : _thissource)
      if (ch) ch->setMute(true);
  Helicoptersound();
  Playambiencesound();
  Checktracksound();
  invoke("Playplayersoundnow", 5);
}

std::shared_ptr<eng::AudioClip> Ingamesoundmanger::clip(int i) {
  if (i < 0 || i >= static_cast<int>(_clips.size())) return nullptr;
  auto k = static_cast<size_t>(i);
  if (!tried_[k] && !_clips[k].empty()) {
    // Decoded when first played: a level start should not pay for four music tracks.
    loaded_[k] = eng::AudioClip::loadContent(world().contentDir(), _clips[k].path);
  }
  // Set even when loading failed or the path was empty, so a bad clip costs one attempt and
  // returns null from then on.
  tried_[k] = true;
  return loaded_[k];
}

eng::AudioSource* Ingamesoundmanger::channel(int i) const {
  if (i < 0 || i >= static_cast<int>(_thissource.size())) return nullptr;
  return _thissource[static_cast<size_t>(i)].get();
}

void Ingamesoundmanger::Play(int channelIndex, int clipIndex, bool loop) {
  eng::AudioSource* ch = channel(channelIndex);
  if (!ch) return;
  auto c = clip(clipIndex);
  if (!c) return;
  ch->setClip(c);
  ch->setLoop(loop);
  ch->play();
}

void Ingamesoundmanger::Playloop(int channelIndex, int clipIndex) { Play(channelIndex, clipIndex, true); }
void Ingamesoundmanger::Playonce(int channelIndex, int clipIndex) { Play(channelIndex, clipIndex, false); }

void Ingamesoundmanger::Silence(int channelIndex) {
  eng::AudioSource* ch = channel(channelIndex);
  if (!ch) return;
  // A running wind dip would otherwise bring the sound back within a second.
  eng::Tween::cancel(ch->gameObject());
  ch->setVolume(0);
}

void Ingamesoundmanger::Helicoptersound() { Playloop(Helicopterchannel, Helicopterclip); }
void Ingamesoundmanger::Playambiencesound() { Playloop(Ambiencechannel, Ambienceclip); }

void Ingamesoundmanger::Checktracksound() {
  // The number steps before it is used and wraps after 3: 0, 1, 2, 3, 0. With `Firsttrackclip` at
  // 2, a fresh program start plays clip 3 first, then 4, 5, 2.
  _Trackclipnumber = _Trackclipnumber > 2 ? 0 : _Trackclipnumber + 1;
  int number = Firsttrackclip + _Trackclipnumber;
  Playloop(Musicchannel, number);
  // The player can also change tracks by hand through `UIcontrol::Changesoundtrack`. Without this
  // cancel the call booked for the old track would still come and cut the new one short.
  cancelInvoke("Checktracksound");
  auto c = clip(number);
  double length = c ? c->length() : 0;
  if (length <= 0) {
    // Re-arming with no delay would switch tracks every frame.
    if (!trackErrorLogged_)
      eng::Log::errorf("sound: music clip ", number, " is missing or empty; the track stays");
    trackErrorLogged_ = true;
    return;
  }
  invoke("Checktracksound", static_cast<float>(length));
}

void Ingamesoundmanger::Playplayersoundnow() { Playersound(0); }

void Ingamesoundmanger::Playersound(int Number) {
  eng::AudioSource* ch = channel(Windchannel);
  if (!ch) return;
  // The dip takes the volume to 0 in half a second, then back from 0 to 1 in the next half. The
  // cancel first removes an earlier dip, so two never pull on the same volume.
  if (Number != _Playersoundindex) {
    eng::GameObject& o = ch->gameObject();
    eng::Tween::cancel(o);
    eng::Tween::volume(o, 0, kDip);
    eng::Tween::volume(o, 1, kDip).delay(kDip).from(0.0f);
  }
  Playloop(Windchannel, Windclip + Number);
}

void Ingamesoundmanger::Checkpointsound() { Playonce(Checkpointchannel, Checkpointclip); }
void Ingamesoundmanger::Stuntsound() { Playonce(Stuntchannel, Stuntclip); }
void Ingamesoundmanger::Playerstuntsound() { Playonce(Whooshchannel, Whooshclip); }
void Ingamesoundmanger::Completesound() { Playonce(Completechannel, Endclip); }
void Ingamesoundmanger::Failsound() { Playonce(Failchannel, Endclip); }
void Ingamesoundmanger::nearMissSound() { Playonce(NearMissChannel, NearMissClip); }

// The hit has its own channel, so silencing ambience, music and wind leaves it audible; the fail
// sound follows two seconds later.
void Ingamesoundmanger::Playerhitsound() {
  Playonce(Hitchannel, Hitclip);
  Stopbgsound();
  Stopplayersound();
  invoke("Failsound", 2);
}

// `Play` never sets a volume, so the music stays silent even when the booked `Checktracksound`
// starts the next track.
void Ingamesoundmanger::Stopbgsound() {
  Silence(Ambiencechannel);
  Silence(Musicchannel);
}

void Ingamesoundmanger::Stopplayersound() { Silence(Windchannel); }

// The names given to `invoke` in this class are registered here as operations, so a rename has to
// change both places.
WS_REGISTER(Ingamesoundmanger) {
  t.field("_clips", &Ingamesoundmanger::_clips)
      .field("_thissource", &Ingamesoundmanger::_thissource)
      .field("_Playersoundindex", &Ingamesoundmanger::_Playersoundindex)
      .op("Helicoptersound", &Ingamesoundmanger::Helicoptersound)
      .op("Playambiencesound", &Ingamesoundmanger::Playambiencesound)
      .op("Checktracksound", &Ingamesoundmanger::Checktracksound)
      .op("Playplayersoundnow", &Ingamesoundmanger::Playplayersoundnow)
      .op("Playersound", &Ingamesoundmanger::Playersound)
      .op("Checkpointsound", &Ingamesoundmanger::Checkpointsound)
      .op("Stuntsound", &Ingamesoundmanger::Stuntsound)
      .op("Playerstuntsound", &Ingamesoundmanger::Playerstuntsound)
      .op("Completesound", &Ingamesoundmanger::Completesound)
      .op("Failsound", &Ingamesoundmanger::Failsound)
      .op("Playerhitsound", &Ingamesoundmanger::Playerhitsound)
      .op("Stopbgsound", &Ingamesoundmanger::Stopbgsound)
      .op("Stopplayersound", &Ingamesoundmanger::Stopplayersound);
}

}  // namespace game
