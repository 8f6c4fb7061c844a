#pragma once
// A test world whose audio runs on the silent backend, and generated clips.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "harness/WorldFixture.h"

namespace testing_support {

class SilentAudioFixture : public WorldFixture {
 protected:
  void SetUp() override { makeWorld(silentOptions()); }
  eng::WorldOptions silentOptions() const {
    eng::WorldOptions o = defaultOptions();
    o.audio = eng::AudioBackendChoice::Silent;
    return o;
  }
  eng::AudioSystem& audio() { return *world().system<eng::AudioSystem>(); }
  eng::AudioSource& source(const std::string& name = "Speaker") {
    eng::AudioSource& s = world().createObject(name).addComponent<eng::AudioSource>();
    return s;
  }
};

// A sine tone of `seconds` at `rate`, mono.
inline std::shared_ptr<eng::AudioClip> tone(double seconds, int rate = 48000) {
  std::vector<float> samples(static_cast<size_t>(seconds * rate + 0.5));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * static_cast<float>(std::sin(static_cast<double>(i) * 0.0576));
  return eng::AudioClip::fromSamples("tone", std::move(samples), rate);
}

}  // namespace testing_support
