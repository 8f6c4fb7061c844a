#pragma once
// A sound: interleaved float samples at a sample rate, from a WAV or OGG file under content/
// or generated in code. Clips loaded from files are cached by path, so every source playing
// "audio/wind.ogg" shares one copy.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

  // A file (full path) decoded once; nullptr (and a logged error) when it cannot be read.
  // "builtin:NAME" finds a clip registered with registerBuiltin.
  static std::shared_ptr<AudioClip> load(const std::string& path);
  static std::shared_ptr<AudioClip> fromSamples(std::string name, std::vector<float> samples,
                                                int sampleRate, int channels = 1);
  // Makes a generated clip reachable from scene files as "builtin:NAME".
  static void registerBuiltin(const std::string& name, std::shared_ptr<AudioClip> clip);
  static void clearCache();

  const std::string& name() const { return name_; }
  double length() const;  // seconds
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  size_t frames() const;  // samples per channel
  const std::vector<float>& samples() const { return samples_; }

 private:
  static std::shared_ptr<AudioClip> decodeFile(const std::string& path);

  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  int channels_;
};

}  // namespace eng
