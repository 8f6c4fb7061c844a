/*
 * Plays voices on SDL2_mixer channels, where the caller picks the channel number and this code
 * supplies the sound data. Opening takes the process-wide device flag, and the destructor gives it
 * back. Starting a voice looks the clip up in a cache of converted samples and converts it on a
 * miss, so later plays of the same clip only look it up. Mix, pause and stop calls go straight to
 * the mixer.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioClip.h"

namespace eng {
namespace {

bool deviceInUse = false;

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(int channels, std::string& error) {
  if (deviceInUse) {
    error = "the audio device is in use by another world";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The format asked for above is only a request: the device's real rate, format and channel count
  // are read back, since every clip is converted to them.
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  Mix_QuerySpec(&b->deviceRate_, &b->deviceFormat_, &b->deviceChannels_);
  Mix_AllocateChannels(channels);
  deviceInUse = true;
  return b;
}

// Channels are halted before their chunks are freed, because the mixer reads chunk memory while it
// plays. The flag is cleared last, once the device is closed and can be opened again.
MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) freeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceInUse = false;
}

void MixerAudioBackend::freeChunk(Chunk& c) {
  if (c.chunk) Mix_FreeChunk(c.chunk);  // a quick-loaded chunk leaves its buffer to us
  SDL_free(c.buffer);
  c.chunk = nullptr;
  c.buffer = nullptr;
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::shared_ptr<AudioClip>& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) {
    // The key is a bare address, so a hit counts only if the weak pointer still leads to this very
    // clip.
    if (it->second.clip.lock() == clip) return it->second.chunk;
    Mix_HaltChannel(-1);  // never free a chunk a channel may still read (address reused)
    freeChunk(it->second);
    chunks_.erase(it);
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(),
                        deviceFormat_, static_cast<Uint8>(deviceChannels_), deviceRate_) < 0)
    return nullptr;
  const size_t bytes = clip->samples().size() * sizeof(float);
  // Conversion happens in place and may grow the data, so the buffer is len_mult times the source
  // size.
  auto* buf = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<size_t>(std::max(1, cvt.len_mult))));
  if (!buf) return nullptr;
  std::memcpy(buf, clip->samples().data(), bytes);
  cvt.buf = buf;
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) != 0) {
    SDL_free(buf);
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(buf, static_cast<Uint32>(cvt.len_cvt));
  chunks_[clip.get()] = Chunk{clip, chunk, buf};
  return chunk;
}

bool MixerAudioBackend::start(int channel, const std::shared_ptr<AudioClip>& clip, bool loop) {
  Mix_Chunk* chunk = clip ? chunkFor(clip) : nullptr;
  return chunk && Mix_PlayChannel(channel, chunk, loop ? -1 : 0) == channel;
}

void MixerAudioBackend::stop(int channel) { Mix_HaltChannel(channel); }

void MixerAudioBackend::setMix(int channel, float gain, float pan) {
  // Adding 0.5 rounds to the nearest step: with a maximum volume of 128, a gain of 0.5 gives 64.
  Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
  float p = std::clamp(pan, -1.0f, 1.0f);
  // Panning only lowers the far side: pan 0 gives 255 and 255, pan 0.5 gives 128 left and 255
  // right.
  auto side = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  Mix_SetPanning(channel, side(1 - p), side(1 + p));
}

bool MixerAudioBackend::stillPlaying(int channel) const { return Mix_Playing(channel) != 0; }

void MixerAudioBackend::pauseAll(bool paused) {
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

}  // namespace eng
