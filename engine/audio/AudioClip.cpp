#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>>& cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>> c;
  return c;
}

bool endsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  return std::equal(s.end() - static_cast<long>(n), s.end(), suffix,
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::vector<float> decodeOgg(const std::string& path, int& channels, int& rate) {
  short* pcm = nullptr;
  int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &pcm);
  std::vector<float> out;
  if (frames < 0 || !pcm) return out;
  out.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(pcm[i]) / 32768.0f;
  std::free(pcm);
  return out;
}

// SDL reads the WAV variants (PCM 8/16/24/32 bit, float, ADPCM); SDL converts to float.
std::vector<float> decodeWav(const std::string& path, int& channels, int& rate) {
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  std::vector<float> out;
  if (!SDL_LoadWAV(path.c_str(), &format, &buf, &len)) return out;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, static_cast<int>(format.freq), AUDIO_F32SYS,
                        format.channels, static_cast<int>(format.freq)) >= 0) {
    std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), buf, len);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (SDL_ConvertAudio(&cvt) == 0) {
      out.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(float));
      std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
      channels = format.channels;
      rate = format.freq;
    }
  }
  SDL_FreeWAV(buf);
  return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)) {
  frames_ = samples_.size() / static_cast<size_t>(channels_);
}

AudioClip::AudioClip(Deferred, std::string name, std::string path, size_t frames, int sampleRate,
                     int channels)
    : name_(std::move(name)), frames_(frames), sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)), deferredPath_(std::move(path)) {}

const std::vector<float>& AudioClip::samples() const {
  if (deferredPath_.empty()) return samples_;
  // The mixer may ask from more than one place; decode exactly once.
  std::call_once(decoded_, [this] {
    int channels = 0, rate = 0;
    samples_ = decodeOgg(deferredPath_, channels, rate);
    if (samples_.empty() || channels != channels_ || rate != sampleRate_) {
      Log::errorf("audio: cannot decode '", deferredPath_, "'");
      samples_.clear();
      return;
    }
    // Lengths were promised from the header; keep the samples to exactly that many frames.
    samples_.resize(frames_ * static_cast<size_t>(channels_), 0.0f);
  });
  return samples_;
}

double AudioClip::length() const {
  return static_cast<double>(frames()) / static_cast<double>(sampleRate_);
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<float> samples,
                                                  int sampleRate, int channels) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate, channels);
}

void AudioClip::registerBuiltin(const std::string& name, std::shared_ptr<AudioClip> clip) {
  cache()["builtin:" + name] = std::move(clip);
}

void AudioClip::clearCache() { cache().clear(); }

std::shared_ptr<AudioClip> AudioClip::loadContent(const std::string& contentDir, const std::string& name) {
  return load(name.rfind("builtin:", 0) == 0 ? name : contentDir + "/" + name);
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path) {
  auto it = cache().find(path);
  if (it != cache().end()) return it->second;
  if (path.rfind("builtin:", 0) == 0) {
    Log::errorf("audio: no generated clip '", path, "' is registered");
    return nullptr;
  }
  auto clip = decodeFile(path);
  if (clip) cache()[path] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::measureOgg(const std::string& path) {
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
  if (!v) {
    Log::errorf("audio: cannot decode '", path, "'");
    return nullptr;
  }
  stb_vorbis_info info = stb_vorbis_get_info(v);
  unsigned frames = stb_vorbis_stream_length_in_samples(v);
  stb_vorbis_close(v);
  if (frames == 0 || info.channels <= 0 || info.sample_rate == 0) {
    Log::errorf("audio: cannot decode '", path, "'");
    return nullptr;
  }
  std::string name = path.substr(path.find_last_of('/') + 1);
  return std::shared_ptr<AudioClip>(new AudioClip(Deferred{}, name.substr(0, name.find_last_of('.')), path,
                                                  frames, static_cast<int>(info.sample_rate),
                                                  info.channels));
}

std::shared_ptr<AudioClip> AudioClip::decodeFile(const std::string& path) {
  int channels = 0, rate = 0;
  std::vector<float> samples;
  if (endsWith(path, ".ogg")) return measureOgg(path);
  if (endsWith(path, ".wav")) samples = decodeWav(path, channels, rate);
  else {
    Log::errorf("audio: '", path, "' is neither a .wav nor an .ogg file");
    return nullptr;
  }
  if (samples.empty() || channels <= 0 || rate <= 0) {
    Log::errorf("audio: cannot decode '", path, "'");
    return nullptr;
  }
  std::string name = path.substr(path.find_last_of('/') + 1);
  return fromSamples(name.substr(0, name.find_last_of('.')), std::move(samples), rate, channels);
}

}  // namespace eng
