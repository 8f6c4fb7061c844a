#pragma once
// Voices on SDL2_mixer channels. Clips are converted to the device format once, on first play.
// One process opens the device once; a second world meanwhile gets the silent backend.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

class MixerAudioBackend : public AudioBackend {
 public:
  // Opens the device with `channels` mixer channels; nullptr with the reason in `error`.
  static std::unique_ptr<MixerAudioBackend> open(int channels, std::string& error);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  const char* name() const override { return "mixer"; }
  bool start(int channel, const std::shared_ptr<AudioClip>& clip, bool loop) override;
  void stop(int channel) override;
  void setMix(int channel, float gain, float pan) override;
  bool stillPlaying(int channel) const override;
  void pauseAll(bool paused) override;

 private:
  MixerAudioBackend() = default;
  struct Chunk {
    std::weak_ptr<AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
    unsigned char* buffer = nullptr;
  };
  Mix_Chunk* chunkFor(const std::shared_ptr<AudioClip>& clip);
  void freeChunk(Chunk& c);

  int deviceRate_ = 0;
  unsigned short deviceFormat_ = 0;
  int deviceChannels_ = 0;
  std::map<const AudioClip*, Chunk> chunks_;
};

}  // namespace eng
