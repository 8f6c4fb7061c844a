// Positional sources: distance attenuation (logarithmic and linear) and pan towards the
// object tagged "MainCamera", followed as the camera moves and turns.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace eng;
using testing_support::SilentAudioFixture;
using testing_support::tone;

namespace {

class SpatialAudioTest : public SilentAudioFixture {
 protected:
  GameObject& camera() {
    GameObject& cam = world().createObject("Main Camera");
    cam.setTag("MainCamera");
    return cam;
  }
  // Sets a volume of 0.8 rather than 1, so expected gains are 0.8 times the attenuation and a
  // volume left out of the product would show. The long looping clip keeps the voice alive while
  // the camera moves.
  AudioSource& speakerAt(Vec3 pos, AudioRolloff rolloff, float minD, float maxD) {
    AudioSource& s = source();
    s.transform().setPosition(pos);
    s.setClip(tone(10.0));
    s.setLoop(true);
    s.setSpatial(true);
    s.setRolloff(rolloff);
    s.setDistances(minD, maxD);
    s.setVolume(0.8f);
    return s;
  }
};

TEST_F(SpatialAudioTest, DistanceAttenuation) {
  struct Row {
    AudioRolloff rolloff;
    float distance;
    float expected;  // times the volume
  };
  // The logarithmic rows follow minimum / distance: 1 up to 2 units, 2 / 8 = 0.25, 2 / 100 = 0.02.
  // The linear rows fall evenly from 1 at distance 1 to 0 at 101, so 51 gives 50 / 100 = 0.5.
  const std::vector<Row> rows = {
      {AudioRolloff::Logarithmic, 0.5f, 1.0f},  {AudioRolloff::Logarithmic, 2.0f, 1.0f},
      {AudioRolloff::Logarithmic, 8.0f, 0.25f}, {AudioRolloff::Logarithmic, 100.0f, 0.02f},
      {AudioRolloff::Logarithmic, 500.0f, 0.02f},  // flat beyond the maximum distance
      {AudioRolloff::Linear, 1.0f, 1.0f},       {AudioRolloff::Linear, 51.0f, 0.5f},
      {AudioRolloff::Linear, 101.0f, 0.0f},     {AudioRolloff::Linear, 300.0f, 0.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.distance);
    // A new world for each row, so there is one camera and voice 0 belongs to the source of this
    // row.
    makeWorld(silentOptions());
    camera();
    AudioSource& s = speakerAt({0, 0, r.distance}, r.rolloff, 2.0f, 100.0f);
    if (r.rolloff == AudioRolloff::Linear) s.setDistances(1.0f, 101.0f);
    s.play();
    frames(1);
    EXPECT_NEAR(s.heardGain(), 0.8f * r.expected, 1e-5f);
    EXPECT_NEAR(audio().voices()[0].gain, 0.8f * r.expected, 1e-5f);
  }
}

TEST_F(SpatialAudioTest, PanFollowsTheCameraAsItMovesAndTurns) {
  GameObject& cam = camera();
  AudioSource& s = speakerAt({5, 0, 0}, AudioRolloff::Logarithmic, 1, 500);
  s.play();
  EXPECT_NEAR(s.heardPan(), 1.0f, 1e-5f);  // to the right
  // The unturned camera looks along +z with +x to its right. Turned by 180 degrees its right is
  // -x, and by 90 degrees it faces the source, which centres the pan.
  cam.transform().setRotation(fromEuler({0, 180, 0}));
  frames(1);
  EXPECT_NEAR(s.heardPan(), -1.0f, 1e-5f);  // facing back: now on the left
  cam.transform().setRotation(fromEuler({0, 90, 0}));
  frames(1);
  EXPECT_NEAR(s.heardPan(), 0.0f, 1e-5f);  // straight ahead
  // Turning does not change the distance: 5 units with a minimum of 1 give 1 / 5 = 0.2.
  EXPECT_NEAR(s.heardGain(), 0.8f * 0.2f, 1e-5f);
  // One unit from the source, the minimum distance, so the full volume is back.
  cam.transform().setPosition({5, 0, -1});
  frames(1);
  EXPECT_NEAR(s.heardGain(), 0.8f, 1e-5f);
}

TEST_F(SpatialAudioTest, NonPositionalAndListenerlessSourcesPlayAtTheirVolume) {
  // At 40 units the source is far beyond its maximum of 10, so it falls silent as soon as there is
  // a camera to measure from.
  AudioSource& s = speakerAt({40, 0, 0}, AudioRolloff::Linear, 1, 10);
  s.play();
  frames(1);
  EXPECT_FLOAT_EQ(s.heardGain(), 0.8f);  // no camera yet
  camera();
  frames(1);
  EXPECT_FLOAT_EQ(s.heardGain(), 0.0f);
  s.setSpatial(false);
  EXPECT_FLOAT_EQ(s.heardGain(), 0.8f);
  EXPECT_FLOAT_EQ(s.heardPan(), 0.0f);
}

}  // namespace
