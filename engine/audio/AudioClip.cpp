#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>

#include <vorbis/vorbisfile.h>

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

// A clip holds ten minutes at most, and never more samples than ten minutes of 48 kHz stereo
// (a file may state any rate and up to 255 channels), so a file that claims hours in its last
// page cannot take the memory.
constexpr std::size_t kMaxClipSeconds = 600;
constexpr std::size_t kMaxClipSamples = kMaxClipSeconds * 48000 * 2;
constexpr int kOggReadFrames = 4096;

struct OggFormat {
  int channels = 0;
  int rate = 0;
  std::size_t frames = 0;  // as the stream says, cut to the cap
};

// One open Vorbis file (libvorbisfile), closed on every way out.
class OggFile {
 public:
  explicit OggFile(const std::string& path) : open_(ov_fopen(path.c_str(), &file_) == 0) {}
  ~OggFile() {
    if (open_) ov_clear(&file_);
  }
  OggFile(const OggFile&) = delete;
  OggFile& operator=(const OggFile&) = delete;

  std::optional<OggFormat> format() {
    if (!open_) return std::nullopt;
    const vorbis_info* info = ov_info(&file_, -1);
    const ogg_int64_t total = ov_pcm_total(&file_, -1);
    if (!info || info->channels <= 0 || info->rate <= 0 || info->rate > INT_MAX || total <= 0)
      return std::nullopt;
    OggFormat f;
    f.channels = info->channels;
    f.rate = static_cast<int>(info->rate);
    f.frames = std::min({static_cast<std::size_t>(total), kMaxClipSeconds * static_cast<std::size_t>(f.rate),
                         kMaxClipSamples / static_cast<std::size_t>(f.channels)});
    return f;
  }

  // Exactly `f.frames` frames, interleaved; empty when the stream breaks, changes format or
  // ends early. The buffer grows with what is decoded, never with what the file claims.
  std::vector<float> decode(const OggFormat& f) {
    std::vector<float> out;
    if (!open_) return out;
    const std::size_t wanted = f.frames * static_cast<std::size_t>(f.channels);
    while (out.size() < wanted) {
      float** pcm = nullptr;
      int section = 0;
      const long got = ov_read_float(&file_, &pcm, kOggReadFrames, &section);
      if (got == 0) break;
      const vorbis_info* info = ov_info(&file_, section);
      if (got < 0 || !info || info->channels != f.channels || info->rate != f.rate) return {};
      const std::size_t frames =
          std::min(static_cast<std::size_t>(got), (wanted - out.size()) / static_cast<std::size_t>(f.channels));
      for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < f.channels; ++c) out.push_back(toSample(pcm[c][i]));
    }
    if (out.size() != wanted) return {};
    return out;
  }

 private:
  // In -1..1, as the mixer expects; garbage that decodes to NaN becomes silence.
  static float toSample(float v) {
    if (std::isnan(v)) return 0.0f;
    return std::clamp(v, -1.0f, 1.0f);
  }

  OggVorbis_File file_{};
  bool open_;
};

constexpr std::size_t kRiffHeader = 12;  // "RIFF", size, "WAVE"
constexpr std::size_t kChunkHeader = 8;  // id, size

std::uint32_t littleEndian32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

// SDL takes a WAV file's data size as it is declared and allocates that much before it reads:
// the data chunk must be there, hold something, and fit in the file.
bool wavDataFits(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const auto fileSize = static_cast<std::uint64_t>(std::max<std::streamoff>(0, in.tellg()));
  unsigned char header[kRiffHeader];
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(header), kRiffHeader) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0)
    return false;
  for (std::uint64_t at = kRiffHeader; at + kChunkHeader <= fileSize;) {
    unsigned char chunk[kChunkHeader];
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(chunk), kChunkHeader)) return false;
    const std::uint64_t size = littleEndian32(chunk + 4);
    if (std::memcmp(chunk, "data", 4) == 0) return size > 0 && size <= fileSize - at - kChunkHeader;
    at += kChunkHeader + size + (size & 1);  // chunks are padded to an even length
  }
  return false;
}

// SDL reads the WAV variants (PCM 8/16/24/32 bit, float, ADPCM); SDL converts to float.
std::vector<float> decodeWav(const std::string& path, int& channels, int& rate) {
  if (!wavDataFits(path)) return {};
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  std::vector<float> out;
  if (!SDL_LoadWAV(path.c_str(), &format, &buf, &len)) return out;
  if (!buf || len == 0) {  // nothing decoded: no samples to copy
    SDL_FreeWAV(buf);
    return out;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, static_cast<int>(format.freq), AUDIO_F32SYS,
                        format.channels, static_cast<int>(format.freq)) >= 0) {
    std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), buf, len);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    // A data chunk shorter than one sample converts to nothing: no samples, nothing to copy.
    if (SDL_ConvertAudio(&cvt) == 0 && static_cast<size_t>(cvt.len_cvt) >= sizeof(float)) {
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
    OggFormat format{channels_, sampleRate_, frames_};
    samples_ = OggFile(deferredPath_).decode(format);
    if (samples_.empty()) Log::errorf("audio: cannot decode '", deferredPath_, "'");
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
  std::optional<OggFormat> format = OggFile(path).format();
  if (!format) {
    Log::errorf("audio: cannot decode '", path, "'");
    return nullptr;
  }
  std::string name = path.substr(path.find_last_of('/') + 1);
  return std::shared_ptr<AudioClip>(new AudioClip(Deferred{}, name.substr(0, name.find_last_of('.')), path,
                                                  format->frames, format->rate, format->channels));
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
