#pragma once
// A sound: interleaved float samples at a sample rate, from a WAV or OGG file under content/
// or generated in code. Clips loaded from files are cached by path, so every source playing
// "audio/wind.ogg" shares one copy. An OGG file is only measured when loaded and decoded the
// first time its samples are asked for: the silent backend, which needs lengths only, never
// pays for decoding a level's music. A clip holds at most ten minutes (of 48 kHz stereo); an
// OGG stream that breaks, changes format or ends before the length it stated cannot be
// decoded: logged once, and the clip stays silent.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

  // A file (full path) decoded once; nullptr (and a logged error) when it cannot be read.
  // "builtin:NAME" finds a clip registered with registerBuiltin.
  static std::shared_ptr<AudioClip> load(const std::string& path);
  // A clip as scene files name it: a path under `contentDir`, or "builtin:NAME".
  static std::shared_ptr<AudioClip> loadContent(const std::string& contentDir, const std::string& name);
  static std::shared_ptr<AudioClip> fromSamples(std::string name, std::vector<float> samples,
                                                int sampleRate, int channels = 1);
  // Makes a generated clip reachable from scene files as "builtin:NAME".
  static void registerBuiltin(const std::string& name, std::shared_ptr<AudioClip> clip);
  static void clearCache();

  const std::string& name() const { return name_; }
  double length() const;  // seconds
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  size_t frames() const { return frames_; }  // samples per channel
  // Empty (and logged) when a file measured at load cannot be decoded after all.
  const std::vector<float>& samples() const;

 private:
  struct Deferred {};
  AudioClip(Deferred, std::string name, std::string path, size_t frames, int sampleRate, int channels);
  static std::shared_ptr<AudioClip> decodeFile(const std::string& path);
  static std::shared_ptr<AudioClip> measureOgg(const std::string& path);

  std::string name_;
  mutable std::vector<float> samples_;
  size_t frames_ = 0;
  int sampleRate_;
  int channels_;
  std::string deferredPath_;  // an OGG file still to decode
  mutable std::once_flag decoded_;
};

}  // namespace eng
