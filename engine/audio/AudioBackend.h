#pragma once
// Where the audio system's voices sound: the SDL2_mixer device, or nowhere (the silent
// backend). The audio system keeps every voice's state and clock itself; a backend only
// follows it, so both backends report the same playing state and times.
#include <memory>

namespace eng {

class AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual bool start(int channel, const std::shared_ptr<AudioClip>& clip, bool loop) = 0;
  virtual void stop(int channel) = 0;
  // gain 0..1, pan -1 (left) .. 1 (right)
  virtual void setMix(int channel, float gain, float pan) = 0;
  // False once the device has finished the channel's sound on its own.
  virtual bool stillPlaying(int channel) const = 0;
  virtual void pauseAll(bool paused) = 0;
};

}  // namespace eng
