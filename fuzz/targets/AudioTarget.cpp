// Sound clip files: measured when loaded, then decoded as the mixer asks for the samples.
#include <string>

#include "engine/audio/AudioClip.h"
#include "fuzz/targets/FuzzScratch.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz {
namespace {

int loadClip(const char* extension, const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  const std::string path = FuzzScratch::dir() + "/fuzz_input" + extension;
  FuzzScratch::write(path, data, size);
  auto clip = eng::AudioClip::load(path);
  if (!clip) return 0;
  (void)clip->length();
  float sum = 0;
  for (float s : clip->samples()) sum += s;
  volatile float sink = sum;  // keeps the reads of every sample
  (void)sink;
  return 0;
}

}  // namespace

int fuzzWav(const std::uint8_t* data, std::size_t size) { return loadClip(".wav", data, size); }

int fuzzOgg(const std::uint8_t* data, std::size_t size) { return loadClip(".ogg", data, size); }

}  // namespace fuzz
