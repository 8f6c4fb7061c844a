#pragma once
// Every sound that plays: voices on a fixed set of channels, each with its clip, loop flag,
// start time, position, gain and pan. Sound plays on the unscaled clock, as players expect
// from the mainstream engines: a time scale of 0 (a paused game) does not stop or slow it;
// focus loss pauses every voice until focus returns.
//
// With a window, voices sound through SDL2_mixer; with no device (or headless, unless
// SDL_AUDIODRIVER names a driver) the silent backend keeps the same state and clock, so
// tests assert on sound without hearing it. The world's options choose (WorldOptions::audio).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldOptions.h"
#include "engine/core/WorldSystem.h"

namespace eng {

class AudioBackend;
class AudioClip;
class AudioSource;
class GameObject;
class World;

// The mixer group a source plays in; each group has its own volume, over every source's own.
enum class AudioGroup { Effects = 0, Music = 1 };
inline constexpr int kAudioGroupCount = 2;

struct VoiceHandle {
  int channel = -1;
  std::uint64_t serial = 0;
  explicit operator bool() const { return channel >= 0; }
};

struct VoiceInfo {
  int channel = -1;
  std::string clip;
  bool loop = false;
  double startedAt = 0;  // world real time
  double position = 0;   // seconds into the clip (wrapped for a loop)
  float gain = 1;        // what is heard: volume, mute and distance together
  float pan = 0;
  const AudioSource* source = nullptr;
};

class AudioSystem : public WorldSystem {
 public:
  static constexpr int kChannels = 32;

  static std::unique_ptr<WorldSystem> create(World& world, const WorldOptions& options);
  AudioSystem(World& world, bool tryDevice);
  ~AudioSystem() override;

  bool silent() const;
  const char* backendName() const;

  // A free channel, or an empty handle (logged) when all are busy or the clip is missing.
  // `source` (may be null) is asked for the voice's gain and pan each frame.
  VoiceHandle play(const std::shared_ptr<AudioClip>& clip, bool loop, float gain, float pan,
                   AudioSource* source);
  void stop(VoiceHandle v);
  void stopAll();
  bool isPlaying(VoiceHandle v) const;
  double position(VoiceHandle v) const;
  void setMix(VoiceHandle v, float gain, float pan);
  std::vector<VoiceInfo> voices() const;
  int channelsInUse() const;

  // A group's volume, 0..1 (clamped; 1 at first): heard from the next frame on by every voice
  // of a source in that group.
  void setGroupVolume(AudioGroup group, float volume);
  float groupVolume(AudioGroup group) const;

  // The listener: the object tagged "MainCamera" unless one is set here.
  GameObject* listener();
  void setListener(GameObject* obj) { listenerOverride_.reset(obj); }

  void onFrameStart(World& world) override;
  void onDraw(World& world) override;
  void onShutdown(World& world) override;

 private:
  struct Voice {
    bool active = false;
    std::uint64_t serial = 0;
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    double startedAt = 0;
    double position = 0;  // unwrapped seconds played
    float gain = 1;
    float pan = 0;
    Ref<AudioSource> source;
    bool owned = false;  // had a source: ends with it
  };
  Voice* find(VoiceHandle v);
  const Voice* find(VoiceHandle v) const;
  void release(Voice& v);
  void advance(double dt);
  static double wrapped(const Voice& v);

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  std::uint64_t nextSerial_ = 1;
  bool paused_ = false;
  bool fullLogged_ = false;
  float groupVolumes_[kAudioGroupCount] = {1, 1};
  Ref<GameObject> listenerOverride_;
  Ref<GameObject> mainCamera_;
};

}  // namespace eng
