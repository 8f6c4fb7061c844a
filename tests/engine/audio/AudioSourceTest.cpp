// Channel state on the silent backend: what plays, since when, loop or not, the position,
// volume and mute, one-shots, channel exhaustion, and sound on the unscaled clock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace eng;
using testing_support::SilentAudioFixture;
using testing_support::tone;

namespace {

class AudioSourceTest : public SilentAudioFixture {};

TEST_F(AudioSourceTest, SilentBackendIsUsedWhenForced) {
  EXPECT_TRUE(audio().silent());
  EXPECT_STREQ(audio().backendName(), "silent");
}

TEST_F(AudioSourceTest, ASoundPlaysForItsLengthThenFreesItsChannel) {
  AudioSource& s = source();
  s.setClip(tone(1.0));
  // Moves the clock off zero first, so that a start time left at 0 could not pass for the right
  // one.
  frames(10);
  const double startedAt = world().time().realTime;
  s.play();
  ASSERT_TRUE(s.isPlaying());
  ASSERT_EQ(audio().voices().size(), 1u);
  EXPECT_DOUBLE_EQ(audio().voices()[0].startedAt, startedAt);
  EXPECT_FALSE(audio().voices()[0].loop);
  EXPECT_EQ(audio().voices()[0].source, &s);
  frames(30);
  EXPECT_NEAR(s.time(), 0.5, 1e-6);
  // A frame is 1/60 s, so this makes 59 frames of a 60-frame tone. The single frame further down
  // reaches the end exactly, where the channel must be free and the time back at 0.
  frames(29);
  EXPECT_TRUE(s.isPlaying());  // 59/60 s in
  frames(1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0);
  EXPECT_EQ(audio().channelsInUse(), 0);
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingAndItsTimeWraps) {
  AudioSource& s = source();
  s.setClip(tone(1.0));
  s.setLoop(true);
  s.play();
  // 90 frames are 1.5 s, which in a loop of 1 s is the position 0.5.
  frames(90);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5, 1e-6);
  EXPECT_TRUE(audio().voices()[0].loop);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio().channelsInUse(), 0);
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
  AudioSource& s = source();
  s.setClip(tone(1.0));
  s.play();
  frames(30);
  // Replaces the voice already playing instead of adding one: the position returns to 0 and one
  // channel stays in use.
  s.play();
  EXPECT_EQ(s.time(), 0.0);
  EXPECT_EQ(audio().channelsInUse(), 1);
}

TEST_F(AudioSourceTest, VolumeAndMuteChangeWhatIsHeardNotWhatPlays) {
  AudioSource& s = source();
  s.setClip(tone(2.0));
  s.setVolume(0.4f);
  s.play();
  EXPECT_FLOAT_EQ(audio().voices()[0].gain, 0.4f);
  // Muting brings the gain of the voice to 0 but leaves the voice in place, so the position still
  // advances by the 30 frames that follow.
  s.setMute(true);
  frames(30);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5, 1e-6);
  EXPECT_FLOAT_EQ(audio().voices()[0].gain, 0.0f);
  s.setMute(false);
  // Volume is clamped to 1, both in the value read back and in the gain of the voice.
  s.setVolume(1.7f);
  EXPECT_FLOAT_EQ(s.volume(), 1.0f);
  EXPECT_FLOAT_EQ(audio().voices()[0].gain, 1.0f);
}

TEST_F(AudioSourceTest, AVolumeTweenFadesThePlayingSound) {
  AudioSource& s = source();
  s.setClip(tone(5.0));
  s.play();
  Tween::volume(s.gameObject(), 0.0f, 1.0f);
  frames(30);
  EXPECT_GT(audio().voices()[0].gain, 0.0f);
  EXPECT_LT(audio().voices()[0].gain, 1.0f);
  // 30 + 31 frames go one past the 1 s of the fade, so the end value has been reached. The tone
  // lasts 5 s, so at volume 0 the source still counts as playing.
  frames(31);
  EXPECT_FLOAT_EQ(s.volume(), 0.0f);
  EXPECT_FLOAT_EQ(audio().voices()[0].gain, 0.0f);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, SoundKeepsPlayingAtTimeScaleZeroAndPausesWithFocus) {
  AudioSource& s = source();
  s.setClip(tone(1.0));
  s.play();
  timeScale(0);
  frames(30);
  EXPECT_NEAR(s.time(), 0.5, 1e-6);
  world().setFocusPaused(true);
  // Twice the length of the tone. Had the sound clock run on while focus was lost, the sound would
  // be over; instead the position stays at 0.5 and the remaining half second plays out after focus
  // returns.
  frames(120);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5, 1e-6);
  world().setFocusPaused(false);
  frames(31);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopAndStopEndsThemAll) {
  AudioSource& s = source();
  s.setClip(tone(2.0));
  s.setVolume(0.5f);
  // The second argument scales this one shot on top of the source's volume, hence the gain of 0.5
  // * 0.5 = 0.25 checked below. It starts before the clip, so it is voice 0.
  s.playOneShot(tone(0.5), 0.5f);
  EXPECT_TRUE(s.isPlaying());  // a one-shot alone counts as playing
  EXPECT_EQ(s.time(), 0.0);    // time belongs to the source's own clip
  s.play();
  ASSERT_EQ(audio().channelsInUse(), 2);
  EXPECT_FLOAT_EQ(audio().voices()[0].gain, 0.25f);
  // One frame more than the 30 that a 0.5 s tone needs; the 2 s clip is still running.
  frames(31);
  EXPECT_EQ(audio().channelsInUse(), 1);  // the one-shot ended
  s.playOneShot(tone(0.5));
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio().channelsInUse(), 0);
}

TEST_F(AudioSourceTest, BusyChannelsRefuseMoreSoundsAndSaySoOnce) {
  auto clip = tone(1.0);
  std::vector<AudioSource*> sources;
  // Two sources more than there are channels, so two plays are refused. The single error expected
  // below shows that the second refusal is not logged again.
  for (int i = 0; i < AudioSystem::kChannels + 2; ++i) {
    sources.push_back(&source("S" + std::to_string(i)));
    sources.back()->setClip(clip);
    sources.back()->play();
  }
  EXPECT_EQ(audio().channelsInUse(), AudioSystem::kChannels);
  EXPECT_FALSE(sources.back()->isPlaying());
  EXPECT_EQ(log.errors().size(), 1u);
  // Stopping any one source frees its channel, and the source refused before can then play without
  // further setup.
  sources.front()->stop();
  sources.back()->play();
  EXPECT_TRUE(sources.back()->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceStopsItsSound) {
  AudioSource& a = source("A");
  AudioSource& b = source("B");
  a.setClip(tone(5.0));
  b.setClip(tone(5.0));
  a.play();
  b.play();
  // Deactivating must silence the source at once, with no frame in between. The destroyed object
  // below is given one frame before the channels are counted.
  a.gameObject().setActive(false);
  EXPECT_FALSE(a.isPlaying());
  world().destroy(b.gameObject());
  frames(1);
  EXPECT_EQ(audio().channelsInUse(), 0);
}

TEST_F(AudioSourceTest, SceneSourcesPlayOnAwakeWithTheirFields) {
  // Registered before the scene is spawned, because "Hum" starts playing as it awakes and needs
  // its clip by then. The "builtin:" prefix belongs to the reference in the scene, not to the
  // registered name.
  AudioClip::registerBuiltin("test-hum", tone(0.25));
  spawn(R"({"objects": [{"name": "Hum", "components": [
      {"type": "AudioSource", "clip": "builtin:test-hum", "loop": true, "volume": 0.5}]},
      {"name": "Quiet", "components": [
      {"type": "AudioSource", "clip": "builtin:test-hum", "playOnAwake": false}]}]})");
  auto* hum = object("Hum").getComponent<AudioSource>();
  auto* quiet = object("Quiet").getComponent<AudioSource>();
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());
  // A full second is four times the length of this 0.25 s tone, so only the loop field read from
  // the scene can keep it playing.
  frames(60);
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_FLOAT_EQ(audio().voices()[0].gain, 0.5f);
  // The voice carries the name the clip was generated with, not the name it was registered under.
  EXPECT_EQ(audio().voices()[0].clip, "tone");
  ASSERT_TRUE(quiet->call("Play"));
  EXPECT_TRUE(quiet->isPlaying());
}

}  // namespace
