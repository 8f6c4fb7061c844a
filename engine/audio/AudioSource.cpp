/*
 * Plays a source's clip and any overlapping one-shots through the world's AudioSystem, and works
 * out how loud and from which side they are heard. play() and playOneShot() take a mix from
 * mixFor() and keep the voice handles they get back. The setters and the system's refreshVoice()
 * calls run the same mix again while the voices sound. The system may end a voice by itself, so a
 * kept handle can go stale and is tested with isPlaying().
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {

WS_REGISTER(AudioSource) {
  t.field("clip", &AudioSource::clipPath_)
      .field("volume", &AudioSource::volume_)
      .field("group", &AudioSource::group_)
      .field("mute", &AudioSource::mute_)
      .field("loop", &AudioSource::loop_)
      .field("playOnAwake", &AudioSource::playOnAwake_)
      .field("spatial", &AudioSource::spatial_)
      .field("minDistance", &AudioSource::minDistance_)
      .field("maxDistance", &AudioSource::maxDistance_)
      .field("rolloff", &AudioSource::rolloff_)
      .op("Play", &AudioSource::Play)
      .op("Stop", &AudioSource::Stop);
}

AudioSystem* AudioSource::audio() const { return world().system<AudioSystem>(); }

void AudioSource::onCreate() {
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
  // A clip that is already set is kept, and the path is then not loaded.
  if (clipPath_.empty() || clip_) return;
  clip_ = AudioClip::loadContent(world().contentDir(), clipPath_.path);
}

void AudioSource::onEnable() {
  if (playOnAwake_ && clip_) play();
}

// This ends the one-shots too; enabling again starts at most the main clip, from its beginning.
void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  refreshAll();
}

void AudioSource::setGroup(AudioGroup g) {
  group_ = g;
  refreshAll();
}

void AudioSource::setMute(bool m) {
  mute_ = m;
  refreshAll();
}

void AudioSource::setSpatial(bool s) {
  spatial_ = s;
  refreshAll();
}

void AudioSource::setDistances(float minDistance, float maxDistance) {
  // The floor of 0.01 keeps the near distance above zero, and the far one is never below it: (5,
  // 2) becomes 5 and 5.
  minDistance_ = std::max(0.01f, minDistance);
  maxDistance_ = std::max(minDistance_, maxDistance);
  refreshAll();
}

void AudioSource::play() {
  AudioSystem* a = audio();
  if (!a) return;
  // Stopping first frees the channel, so a restart finds one even when all others are busy.
  // One-shots play on.
  a->stop(main_);
  main_ = {};
  if (!clip_) {
    if (!noClipLogged_) Log::errorf("audio: '", gameObject().path(), "' has no clip to play");
    noClipLogged_ = true;
    return;
  }
  float gain = 0, pan = 0;
  mixFor(a->listener(), gain, pan);
  main_ = a->play(clip_, loop_, gain, pan, this);
  heardGain_ = gain;
  heardPan_ = pan;
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  AudioSystem* a = audio();
  if (!a || !clip) return;
  // Voices that ended by themselves leave their handles behind; dropping them here keeps the list
  // from growing with every shot.
  pruneOneShots();
  float gain = 0, pan = 0;
  mixFor(a->listener(), gain, pan);
  // Kept beside the handle, because refreshVoice() must apply it to each new gain. Gain 0.5 with
  // scale 3 gives 1.5, cut to 1.
  float scale = std::max(0.0f, volumeScale);
  VoiceHandle v = a->play(clip, false, std::min(1.0f, gain * scale), pan, this);
  if (v) oneShots_.push_back({v, scale});
}

void AudioSource::stop() {
  AudioSystem* a = audio();
  if (a) {
    a->stop(main_);
    for (const OneShot& s : oneShots_) a->stop(s.voice);
  }
  main_ = {};
  oneShots_.clear();
}

void AudioSource::pruneOneShots() {
  AudioSystem* a = audio();
  std::erase_if(oneShots_, [a](const OneShot& s) { return !a || !a->isPlaying(s.voice); });
}

bool AudioSource::isPlaying() const {
  AudioSystem* a = audio();
  if (!a) return false;
  if (a->isPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [a](const OneShot& s) { return a->isPlaying(s.voice); });
}

double AudioSource::time() const {
  AudioSystem* a = audio();
  return a ? a->position(main_) : 0;
}

// ---------------------------------------------------------------- mix

float AudioSource::baseGain() const {
  if (mute_) return 0.0f;
  const AudioSystem* a = audio();
  return std::clamp(volume_, 0.0f, 1.0f) * (a ? a->groupVolume(group_) : 1.0f);
}

// Logarithmic: full volume up to minDistance, then minDistance / distance, flat beyond
// maxDistance (the mainstream engine's default). Linear: from 1 at minDistance to 0 at max.
float AudioSource::distanceGain(float d) const {
  float lo = std::max(0.01f, minDistance_);
  float hi = std::max(lo, maxDistance_);
  if (d <= lo) return 1;
  // Linear with limits 1 and 5 gives 0.75 at distance 2. Equal limits leave no slope to divide by,
  // so beyond them it is silent.
  if (rolloff_ == AudioRolloff::Linear)
    return hi > lo ? std::clamp(1 - (d - lo) / (hi - lo), 0.0f, 1.0f) : 0.0f;
  // With limits 1 and 500, distance 4 gives 0.25, and anything past 500 stays at 0.002.
  return lo / std::min(d, hi);
}

void AudioSource::mixFor(GameObject* listener, float& gain, float& pan) const {
  gain = baseGain();
  pan = 0;
  if (!spatial_ || !listener) return;
  const Transform& ear = listener->transform();
  Vec3 offset = transform().position() - ear.position();
  float d = glm::length(offset);
  gain *= distanceGain(d);
  // The inverse rotation turns the offset into the listener's own axes, where x is sideways. An
  // offset of 3 along x and 4 along z has d = 5 and pan 0.6. At almost no distance the direction
  // means nothing, so pan stays 0.
  if (d > 1e-4f) pan = std::clamp((glm::inverse(ear.rotation()) * offset).x / d, -1.0f, 1.0f);
}

void AudioSource::refreshVoice(VoiceHandle voice, GameObject* listener) {
  AudioSystem* a = audio();
  if (!a) return;
  float gain = 0, pan = 0;
  mixFor(listener, gain, pan);
  // Channels are reused, so the serial must match as well. Only the main clip updates the heard
  // values; one-shots leave them alone.
  if (a->isPlaying(main_) && voice.channel == main_.channel && voice.serial == main_.serial) {
    heardGain_ = gain;
    heardPan_ = pan;
    a->setMix(voice, gain, pan);
    return;
  }
  for (const OneShot& s : oneShots_)
    if (s.voice.channel == voice.channel && s.voice.serial == voice.serial)
      a->setMix(voice, std::min(1.0f, gain * s.scale), pan);
}

void AudioSource::refreshAll() {
  // A disabled source has stopped its voices, and the next play() computes a new mix anyway.
  if (!isActiveAndEnabled()) return;
  AudioSystem* a = audio();
  if (!a) return;
  GameObject* ear = a->listener();
  if (a->isPlaying(main_)) refreshVoice(main_, ear);
  for (const OneShot& s : oneShots_) refreshVoice(s.voice, ear);
}

}  // namespace eng
