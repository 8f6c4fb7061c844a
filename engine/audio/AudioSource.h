#pragma once
// A sound on an object: its clip, volume 0..1, mixer group, mute, loop, play on awake, and optionally a
// position in the world (pan and distance attenuation towards the listener, the object
// tagged "MainCamera"). Its clock is the audio system's: unscaled time, so a time scale of 0
// leaves it playing.
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/tween/Tweenable.h"

namespace eng {

class AudioClip;

enum class AudioRolloff { Logarithmic, Linear };

class AudioSource : public Component, public VolumeTweenable {
  WS_COMPONENT(AudioSource)
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<AudioClip> clip);  // takes effect at the next play()
  float volume() const { return volume_; }
  void setVolume(float v);
  AudioGroup group() const { return group_; }
  void setGroup(AudioGroup g);
  bool mute() const { return mute_; }
  void setMute(bool m);
  bool loop() const { return loop_; }
  void setLoop(bool l) { loop_ = l; }  // takes effect at the next play()
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool p) { playOnAwake_ = p; }
  bool spatial() const { return spatial_; }
  void setSpatial(bool s);
  void setDistances(float minDistance, float maxDistance);
  void setRolloff(AudioRolloff r) { rolloff_ = r; }

  // Starts the clip from its beginning (again, if it was playing).
  void play();
  // Plays a clip once on top of whatever plays; stop() ends it too.
  void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  void stop();
  bool isPlaying() const;  // the clip or a one-shot
  double time() const;     // seconds into the clip (0 when it is not playing)
  // What the listener hears of the clip this frame (volume, mute, distance) and from where.
  float heardGain() const { return heardGain_; }
  float heardPan() const { return heardPan_; }

  float tweenVolume() const override { return volume_; }
  void setTweenVolume(float v) override { setVolume(v); }

  void Play() { play(); }
  void Stop() { stop(); }

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Called by the audio system once a frame for each of this source's voices.
  void refreshVoice(VoiceHandle voice, GameObject* listener);

 private:
  struct OneShot {
    VoiceHandle voice;
    float scale = 1;
  };
  AudioSystem* audio() const;
  float baseGain() const;
  void mixFor(GameObject* listener, float& gain, float& pan) const;
  float distanceGain(float distance) const;
  void refreshAll();
  void pruneOneShots();

  AssetPath clipPath_;
  float volume_ = 1;
  AudioGroup group_ = AudioGroup::Effects;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool spatial_ = false;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  AudioRolloff rolloff_ = AudioRolloff::Logarithmic;

  std::shared_ptr<AudioClip> clip_;
  VoiceHandle main_;
  std::vector<OneShot> oneShots_;
  float heardGain_ = 0;
  float heardPan_ = 0;
  bool noClipLogged_ = false;
};

}  // namespace eng
