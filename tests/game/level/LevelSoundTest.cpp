// The level's sounds on the silent backend: which clip each channel plays, and when.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/LevelFixture.h"
#include "game/flight/Virtualjoystick.h"
#include "game/level/Watchvideotoresume.h"
#include "game/flight/Instaneplayer.h"
#include "game/frontend/Soundmanager.h"
#include "game/level/Ingamesoundmanger.h"

namespace {

using game::Ingamesoundmanger;
using testing_support::LevelFixture;
using Ch = Ingamesoundmanger::Channel;

// Runs a real level and reads the sound manager's channels directly. Each test loads a level,
// triggers an event through the same sensor, stick or button calls the game uses, then checks clip
// numbers, volumes and play state on either side of the expected moment. The manager is reached
// through its static obj, so a level must be loaded before sound() or channel() is called.
class LevelSoundTest : public LevelFixture {
 protected:
  Ingamesoundmanger& sound() { return *Ingamesoundmanger::obj; }
  eng::AudioSource& channel(int i) { return *sound().channel(i); }
  // The clip number a channel holds, -1 for none of the table's.
  int clipOn(int ch) {
    // Clips are matched by identity, so two table slots sharing one clip would both report the
    // lower number.
    const auto& c = channel(ch).clip();
    for (int i = 0; i < static_cast<int>(sound()._clips.size()); ++i)
      if (c && sound().clip(i) == c) return i;
    return -1;
  }
  bool playing(int ch) { return channel(ch).isPlaying(); }
  // The ASSERT macros return from the function they stand in, so helpers using them must be void,
  // and a failure here ends the helper but not the calling test.
  void crash() {
    ASSERT_TRUE(loadLevel());
    untilControls();
    sensor().onTriggerEnter(colliderOf("Rock tower"));
  }
  // A level in flight, gliding with the stick centred and its wind heard.
  void gliding() {
    ASSERT_TRUE(loadLevel());
    untilControls();
    physicsSteps(10);
    // Clip 6 is the calm wind that the dive and lean tests compare against, so this confirms the
    // starting point before the stick moves.
    ASSERT_EQ(clipOn(Ch::Windchannel), 6);
  }
  // Writes the stick's vector directly, without a pointer: x leans sideways and a positive z
  // dives.
  void holdStick(float x, float z) { ui()._virtualjoystickobj->inputvector = {x, 0, z}; }
  float wind() { return channel(Ch::Windchannel).volume(); }
  void expectSilentLevel(const char* after) {
    // Silence here means a volume of exactly 0; the channels may still be playing.
    for (int ch : {Ch::Ambiencechannel, Ch::Musicchannel, Ch::Windchannel})
      EXPECT_EQ(channel(ch).volume(), 0) << after << ": channel " << ch;
  }
};

TEST_F(LevelSoundTest, EveryLevelStartsHelicopterAmbienceAndMusicThenTheWind) {
  ASSERT_TRUE(loadLevel());
  ASSERT_TRUE(Ingamesoundmanger::obj);
  EXPECT_EQ(sound().gameObject().transform().parent(), nullptr);
  EXPECT_EQ(sound()._thissource.size(), 11u);
  EXPECT_EQ(sound()._clips.size(), 16u);
  EXPECT_EQ(clipOn(Ch::Helicopterchannel), 0);
  EXPECT_EQ(clipOn(Ch::Ambiencechannel), 1);
  EXPECT_TRUE(channel(Ch::Helicopterchannel).loop() && channel(Ch::Ambiencechannel).loop());
  EXPECT_TRUE(channel(Ch::Musicchannel).loop());
  // The helicopter is heard from the jump point.
  EXPECT_TRUE(channel(Ch::Helicopterchannel).spatial());
  eng::Vec3 heli = channel(Ch::Helicopterchannel).transform().position();
  EXPECT_NEAR(glm::length(heli - game::Instaneplayer::_Playerpos), 0, 1e-3);
  // Without this, a helicopter and a jump point both left at the origin would pass the distance
  // check above.
  EXPECT_NE(game::Instaneplayer::_Playerpos, eng::Vec3(0));
  EXPECT_FALSE(playing(Ch::Windchannel));
  // The two waits bracket the wind's start: still off at 4.9 seconds, on by 5.1.
  seconds(4.9);
  EXPECT_FALSE(playing(Ch::Windchannel));
  seconds(0.2);
  EXPECT_TRUE(playing(Ch::Windchannel));
  EXPECT_EQ(clipOn(Ch::Windchannel), 6);
}

TEST_F(LevelSoundTest, TheMusicRotationCarriesOnAcrossLevelScenes) {
  ASSERT_TRUE(loadLevel());
  // The track number is static, so loading a second level moves it on from 3 to 4 instead of
  // starting over. The presses below then show the whole cycle: after 5 it wraps to 2, the lowest
  // music clip.
  EXPECT_EQ(clipOn(Ch::Musicchannel), 3);
  ASSERT_TRUE(loadLevel());
  EXPECT_EQ(clipOn(Ch::Musicchannel), 4);
  // Presses, each checked at once (long before a track ends by itself).
  for (int expected : {5, 2, 3, 4}) {
    ui().Changesoundtrack();
    frames(1);
    EXPECT_EQ(clipOn(Ch::Musicchannel), expected);
    EXPECT_TRUE(playing(Ch::Musicchannel));
  }
}

TEST_F(LevelSoundTest, ATrackThatHasPlayedOnceGivesWayToTheNext) {
  ASSERT_TRUE(loadLevel());
  double length = sound().clip(3)->length();
  // The waits below are measured back from the track's end, so the clip must have a real length.
  ASSERT_GE(length, 30);
  // Looks half a second before and half a second after the end: a 30 second track would still be
  // on at 29.5 and replaced at 30.5.
  seconds(length - 0.5, 0.05);
  EXPECT_EQ(clipOn(Ch::Musicchannel), 3);
  seconds(1, 0.05);
  EXPECT_EQ(clipOn(Ch::Musicchannel), 4);
  // A press re-arms the check: the new track plays its whole length.
  ui().Changesoundtrack();
  double next = sound().clip(5)->length();
  // A check left over from track 4 would run on that track's timing and could cut track 5 short.
  seconds(next - 0.5, 0.05);
  EXPECT_EQ(clipOn(Ch::Musicchannel), 5);
}

TEST_F(LevelSoundTest, AMutedMenuMutesEveryChannelFromTheFirstFrame) {
  // Set before the load, because the manager must already find the flag when it starts its
  // channels.
  game::Soundmanager::Ismute = true;
  ASSERT_TRUE(loadLevel());
  for (auto& ch : sound()._thissource) EXPECT_TRUE(ch->mute()) << ch->gameObject().name();
  bool heard = false;
  // Looks at the gain of the voices themselves, so a mute flag that never reached the mixer would
  // be caught.
  for (const auto& v : world().system<eng::AudioSystem>()->voices()) heard = heard || v.gain > 0;
  EXPECT_FALSE(heard);
  // Six seconds passes the wind's delayed start at about five. The wind does play, but with no
  // gain, so muting also covers a channel that starts later.
  seconds(6);
  EXPECT_TRUE(playing(Ch::Windchannel));
  EXPECT_EQ(channel(Ch::Windchannel).heardGain(), 0);
}

TEST_F(LevelSoundTest, ACrashHitsAtOnceAndFailsTwoSecondsLaterInSilence) {
  crash();
  frames(1);
  EXPECT_TRUE(playing(Ch::Hitchannel));
  EXPECT_EQ(clipOn(Ch::Hitchannel), 13);
  EXPECT_FALSE(channel(Ch::Hitchannel).loop());
  for (int ch : {Ch::Ambiencechannel, Ch::Musicchannel, Ch::Windchannel})
    EXPECT_EQ(channel(ch).volume(), 0) << ch;
  // The fail sound is due two seconds after the hit: absent at 1.9, playing at 2.1.
  seconds(1.9);
  EXPECT_FALSE(playing(Ch::Failchannel));
  seconds(0.2);
  EXPECT_TRUE(playing(Ch::Failchannel));
  EXPECT_EQ(clipOn(Ch::Failchannel), 11);
  // Checked again because starting the fail sound must not bring the looping channels back.
  for (int ch : {Ch::Ambiencechannel, Ch::Musicchannel, Ch::Windchannel})
    EXPECT_EQ(channel(ch).volume(), 0) << ch;
}

TEST_F(LevelSoundTest, DivingDipsTheWindButLevellingOutDoesNot) {
  gliding();
  ASSERT_GT(wind(), 0);
  holdStick(0, 1);
  physicsSteps(1);
  EXPECT_EQ(clipOn(Ch::Windchannel), 7);  // the clip changes at once
  // The dip falls to nearly nothing at half a second and is back to full volume just after one
  // second. The looser tolerance at the bottom allows for the frame not landing exactly on the
  // lowest point.
  seconds(0.5);
  EXPECT_NEAR(wind(), 0, 0.05f);
  seconds(0.55);
  EXPECT_NEAR(wind(), 1, 1e-4);

  holdStick(0, 0);
  physicsSteps(1);
  EXPECT_EQ(clipOn(Ch::Windchannel), 6);
  // Tested on every frame, since a dip recovers by itself and a single look at the end would miss
  // it.
  for (int i = 0; i < 60; ++i) {
    frames(1);
    ASSERT_NEAR(wind(), 1, 1e-4) << "frame " << i;
  }
}

TEST_F(LevelSoundTest, LeaningSidewaysAndBoostingBlowTheFastWind) {
  struct Case {
    const char* what;
    std::function<void()> start, stop;
  };
  const Case cases[] = {
      {"a left lean", [this] { holdStick(-1, 0); }, [this] { holdStick(0, 0); }},
      {"a right lean", [this] { holdStick(1, 0); }, [this] { holdStick(0, 0); }},
      {"the booster", [this] { tap(testing_support::kBoost); }, [] {}},
  };
  for (const Case& c : cases) {
    // Reloading for each case keeps one case's lean or boost out of the next, which is why the
    // booster needs no stop action.
    gliding();
    c.start();
    physicsSteps(2);
    EXPECT_EQ(clipOn(Ch::Windchannel), 7) << c.what;
    c.stop();
  }
}

TEST_F(LevelSoundTest, StoppingTheWindDuringADipKeepsItSilent) {
  gliding();
  holdStick(0, 1);
  physicsSteps(1);
  // The crash comes 0.2 seconds into the dip, while the volume is still falling. The 1.5 seconds
  // that follow outlast the rest of the dip, so a rising half that kept running would show up as a
  // volume above 0.
  seconds(0.2);
  sensor().onTriggerEnter(colliderOf("Rock tower"));
  seconds(1.5);
  EXPECT_EQ(wind(), 0);
}

TEST_F(LevelSoundTest, RingsStuntsAndTheFinishSoundOnceOnTheirChannels) {
  ASSERT_TRUE(loadLevel());
  untilControls();
  struct Case {
    const char* what;
    std::function<void()> act;
    int channel, clip;
  };
  // The cases share one level and run in order; the finish comes last because it silences the
  // level.
  const Case cases[] = {
      {"a checkpoint ring", [this] { sensor().onTriggerEnter(colliderOf("Checkpoint 1")); },
       Ch::Checkpointchannel, 9},
      {"a stunt",
       [this] {
         // The ring is entered first because it is what makes the stunt button usable.
         sensor().onTriggerEnter(colliderOf("Stunt ring 1"));
         tap(testing_support::kStunt);
       },
       Ch::Whooshchannel, 14},
      {"the finish", [this] { sensor().onTriggerEnter(colliderOf("Finish")); }, Ch::Completechannel, 11},
  };
  for (const Case& c : cases) {
    seconds(2);  // a stunt has played out before the next case
    // The channel must be quiet beforehand, or the check after the action would prove nothing.
    EXPECT_FALSE(playing(c.channel)) << c.what;
    c.act();
    EXPECT_TRUE(playing(c.channel)) << c.what;
    EXPECT_EQ(clipOn(c.channel), c.clip) << c.what;
    EXPECT_FALSE(channel(c.channel).loop()) << c.what;
  }
  expectSilentLevel("the finish");
  // Nothing in the level plays the stunt jingle; its channel still holds its clip.
  sound().Stuntsound();
  EXPECT_TRUE(playing(Ch::Stuntchannel));
  EXPECT_EQ(clipOn(Ch::Stuntchannel), 10);
}

TEST_F(LevelSoundTest, TheLevelFailPanelSilencesTheLevelAndPlaysTheEndSound) {
  ASSERT_TRUE(loadLevel());
  untilControls();
  ui().targetseconds = 0.01f;  // the time runs out: no crash silences anything
  seconds(2.1);
  ASSERT_TRUE(shown(ui()._watchvideoset));
  // The music is still audible while the offer shows, so the silence checked later comes from the
  // fail panel and not from the time running out.
  EXPECT_GT(channel(Ch::Musicchannel).volume(), 0);
  EXPECT_FALSE(playing(Ch::Completechannel));
  seconds(5.1);  // the offer runs out
  ASSERT_TRUE(shown(ui().Levelfailset));
  expectSilentLevel("the level-fail panel");
  EXPECT_TRUE(playing(Ch::Completechannel));
  EXPECT_EQ(clipOn(Ch::Completechannel), 11);
}

// A manager with no music clips: the track check must not re-arm itself every frame.
TEST_F(LevelSoundTest, AMissingMusicClipIsLoggedOnceAndNotRearmed) {
  spawn(R"({"objects":[{"name":"Sound","components":[
      {"type":"Ingamesoundmanger","_clips":["","","","","",""],
       "_thissource":[{"ref":"Sound/A"},{"ref":"Sound/B"},{"ref":"Sound/C"}]}],
      "children":[{"name":"A","components":[{"type":"AudioSource","playOnAwake":false}]},
                  {"name":"B","components":[{"type":"AudioSource","playOnAwake":false}]},
                  {"name":"C","components":[{"type":"AudioSource","playOnAwake":false}]}]}]})");
  frames(3);
  auto& s = *Ingamesoundmanger::obj;
  EXPECT_FALSE(s.isInvoking("Checktracksound"));
  // The track number is static and may carry over from earlier tests, so it is compared with its
  // own earlier value and not with a fixed number.
  int before = Ingamesoundmanger::_Trackclipnumber;
  frames(10);
  EXPECT_EQ(Ingamesoundmanger::_Trackclipnumber, before);
  // Calling the check by hand must not log again: the single error expected below covers this call
  // as well as the start.
  s.Checktracksound();
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
