#pragma once
// No device: nothing sounds, and the audio system's clock alone says what plays.
#include "engine/audio/AudioBackend.h"

namespace eng {

class SilentAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  bool start(int, const std::shared_ptr<AudioClip>&, bool) override { return true; }
  void stop(int) override {}
  void setMix(int, float, float) override {}
  bool stillPlaying(int) const override { return true; }
  void pauseAll(bool) override {}
};

}  // namespace eng
