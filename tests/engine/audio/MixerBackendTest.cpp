// The SDL2_mixer backend opens on SDL's dummy driver and keeps the same voice state as the
// silent one; a second world meanwhile falls back to silence instead of sharing channels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace eng;
using testing_support::tone;

namespace {

class MixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* d = std::getenv("SDL_AUDIODRIVER")) saved_ = d;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    if (saved_) setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }
  WorldOptions options() const {
    WorldOptions o;
    o.contentDir = testing_support::testContentDir();
    o.audio = AudioBackendChoice::Device;
    return o;
  }
  testing_support::LogCapture log;
  std::optional<std::string> saved_;
};

// Each world plays through the back end its own options chose, whatever another world in the
// process chose before or after it.
TEST_F(MixerBackendTest, EachWorldKeepsTheBackEndItsOptionsChose) {
  WorldOptions quiet = options();
  quiet.audio = AudioBackendChoice::Silent;
  World silentFirst(quiet);
  World device(options());
  World silentAfter(quiet);
  EXPECT_TRUE(silentFirst.system<AudioSystem>()->silent());
  EXPECT_TRUE(silentAfter.system<AudioSystem>()->silent());
  if (device.system<AudioSystem>()->silent()) GTEST_SKIP() << "SDL2_mixer cannot open the dummy driver here";
  EXPECT_STREQ(device.system<AudioSystem>()->backendName(), "mixer");
}

TEST_F(MixerBackendTest, DummyDriverPlaysThroughTheMixer) {
  World w(options());
  AudioSystem& audio = *w.system<AudioSystem>();
  if (audio.silent()) GTEST_SKIP() << "SDL2_mixer cannot open the dummy driver here";
  EXPECT_STREQ(audio.backendName(), "mixer");
  AudioSource& s = w.createObject("Speaker").addComponent<AudioSource>();
  s.setClip(tone(5.0, 22050));
  s.setLoop(true);
  s.play();
  w.runFrames(6, 1.0 / 60);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.1, 1e-6);
  s.setVolume(0.5f);
  EXPECT_FLOAT_EQ(audio.voices()[0].gain, 0.5f);
  {
    World second(options());
    EXPECT_TRUE(second.system<AudioSystem>()->silent());
  }
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio.channelsInUse(), 0);
}

}  // namespace
