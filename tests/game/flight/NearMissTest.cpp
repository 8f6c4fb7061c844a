// Near misses through the flight: the flyer glides down the test course with the stick
// untouched, past pillars, walls and terrain placed a chosen distance off its path, and the
// physics' own trigger calls decide what counts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/level/Ingamesoundmanger.h"
#include "game/level/Watchvideotoresume.h"

using namespace game;
using testing_support::LevelFixture;

namespace {

constexpr int kSteps = 60;     // physics steps of flight each case looks at (1.2 s, ~120 m)
constexpr int kAlongside = 30;  // the step at which an obstacle stands beside the path
constexpr float kPillar = 10;  // m: a pillar's footprint side
constexpr const char* kFlash = "HUD/Near miss effect";
constexpr const char* kPanelCount = "HUD/Level complete/Box/Near misses value";

class NearMissTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    path_ = flightPath();
    ASSERT_EQ(path_.size(), static_cast<size_t>(kSteps));
    ASSERT_GT(path_.back().z - path_.front().z, 100);  // in flight, gathering speed
    ASSERT_TRUE(startFlight());
  }

  // Where the flyer's centre is after each physics step of flight: the same run every time
  // (same seed, same inputs), so obstacles can be placed against it before the flight.
  std::vector<eng::Vec3> flightPath() {
    if (!startFlight()) return {};
    std::vector<eng::Vec3> path;
    for (int i = 0; i < kSteps; ++i) {
      physicsSteps(1);
      path.push_back(flyer().transform().position());
    }
    return path;
  }
  bool startFlight() {
    if (!loadLevel(1)) return false;
    untilControls();
    return !::testing::Test::HasFatalFailure();
  }
  void fly(int steps = kSteps) { physicsSteps(steps); }

  int courseLayer() { return *world().layerNames().find(game::layer::kCourse); }

  // A box on the course layer; `gap` m between the flyer's centre at step `at` and the box's
  // near face, to the flyer's right (+x: the course runs along +z).
  eng::GameObject& boxBeside(const std::string& name, float gap, eng::Vec3 size, int at = kAlongside,
                             bool trigger = false) {
    eng::Vec3 p = path_.at(static_cast<size_t>(at));
    eng::GameObject& g = world().createObject(name);
    g.setLayer(courseLayer());
    g.transform().setPosition({p.x + gap + size.x / 2, p.y, p.z});
    auto& box = g.addComponent<eng::BoxCollider>();
    box.setSize(size);
    box.setTrigger(trigger);
    return g;
  }
  // A strip of terrain following the path `gap` m under it from step `from` to step `to`.
  void terrainUnder(float gap, int from, int to) {
    eng::Vec3 a = path_.at(static_cast<size_t>(from)), b = path_.at(static_cast<size_t>(to));
    const int rows = to - from + 1;
    const float cellZ = (b.z - a.z) / static_cast<float>(rows - 1);
    std::vector<float> heights;
    for (int r = 0; r < rows; ++r) {
      float y = path_.at(static_cast<size_t>(from + r)).y - gap;
      heights.insert(heights.end(), {y, y});
    }
    eng::GameObject& g = world().createObject("Hillside");
    g.setLayer(courseLayer());
    g.transform().setPosition({a.x - 20, 0, a.z});
    ASSERT_TRUE(g.addComponent<eng::TerrainCollider>().setHeights(2, rows, heights, {40, cellZ}));
  }

  bool flashShown() { return object(kFlash).activeSelf(); }
  eng::AudioSource& nearMissChannel() {
    return *Ingamesoundmanger::obj->channel(Ingamesoundmanger::NearMissChannel);
  }
  bool nearMissHeard() {
    auto& ch = nearMissChannel();
    return ch.isPlaying() && ch.clip() && ch.clip() == Ingamesoundmanger::obj->clip(Ingamesoundmanger::NearMissClip);
  }
  void crashAndResume() {
    sensor().onTriggerEnter(colliderOf("Rock tower"));
    seconds(2.1);
    ASSERT_TRUE(shown(ui()._watchvideoset));
    offer().Resumenow();
  }

  std::vector<eng::Vec3> path_;
};

}  // namespace

TEST_F(NearMissTest, PassingCloseByCountsOncePerPassAndFarOrThroughTriggersNever) {
  struct Case {
    const char* what;
    std::function<void()> place;
    int count;
  };
  const Case cases[] = {
      {"a pillar 3 m off the flyer's centre",
       [&] { boxBeside("Pillar", 3, {kPillar, 300, kPillar}); }, 1},
      {"a pillar 30 m off", [&] { boxBeside("Pillar", 30, {kPillar, 300, kPillar}); }, 0},
      {"a wall 3 m off for 100 m (many steps in reach, one pass)",
       [&] { boxBeside("Wall", 3, {kPillar, 300, 100}); }, 1},
      {"two pillars 3 m off, one after the other",
       [&] {
         boxBeside("Pillar 1", 3, {kPillar, 300, kPillar}, 15);
         boxBeside("Pillar 2", 3, {kPillar, 300, kPillar}, 40);
       },
       2},
      {"terrain 3 m under the flight for 40 m", [&] { terrainUnder(3, 20, 31); }, 1},
      {"terrain 20 m under the flight", [&] { terrainUnder(20, 20, 31); }, 0},
      {"a trigger volume 3 m off (like a ring's)",
       [&] { boxBeside("Volume", 3, {kPillar, 300, kPillar}, kAlongside, true); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(startFlight());
    c.place();
    fly();
    EXPECT_FALSE(flyer().Iscrashed);
    EXPECT_EQ(UIcontrol::nearMissCount, c.count);
  }
}

TEST_F(NearMissTest, ANearMissFlashesCloseAndSoundsAtTheMomentItIsPassed) {
  boxBeside("Pillar", 3, {kPillar, 300, kPillar});
  fly(kAlongside - 6);  // coming up to it
  EXPECT_EQ(UIcontrol::nearMissCount, 0);
  EXPECT_FALSE(flashShown());
  EXPECT_FALSE(nearMissChannel().isPlaying());
  fly(16);  // past it
  EXPECT_EQ(UIcontrol::nearMissCount, 1);
  EXPECT_TRUE(flashShown());
  EXPECT_EQ(object(kFlash + std::string("/Text")).getComponent<eng::Text>()->text, "close!");
  EXPECT_TRUE(nearMissHeard());
  seconds(1);
  EXPECT_FALSE(flashShown());  // the flash hides itself
}

TEST_F(NearMissTest, FlyingIntoTheObstacleIsACrashAndNoNearMissAlsoAfterAContinue) {
  boxBeside("Pillar", -kPillar / 2, {kPillar, 300, kPillar});  // astride the path
  fly();
  EXPECT_TRUE(flyer().Iscrashed);
  EXPECT_EQ(UIcontrol::nearMissCount, 0);
  seconds(2.1);
  ASSERT_TRUE(shown(ui()._watchvideoset));
  offer().Resumenow();  // the flyer leaves the pillar it was stuck in
  seconds(3);
  EXPECT_EQ(UIcontrol::nearMissCount, 0);
  EXPECT_FALSE(flashShown());
  EXPECT_FALSE(nearMissChannel().isPlaying());
}

TEST_F(NearMissTest, APassUnderwayWhenTheFlyerCrashesElsewhereNeverCounts) {
  boxBeside("Pillar", 3, {kPillar, 300, kPillar});
  fly(kAlongside);  // alongside, within reach
  crashAndResume();  // the continue takes the flyer away from the pillar at once
  fly(3);
  EXPECT_EQ(UIcontrol::nearMissCount, 0);
  EXPECT_FALSE(flashShown());
}

TEST_F(NearMissTest, APassUnderwayWhenTheParachuteOpensDoesNotCount) {
  boxBeside("Wall", 3, {kPillar, 300, 40});
  fly(kAlongside - 6);  // alongside, within reach
  tap(testing_support::kChute);
  fly(400);  // drifting on past the wall's end
  EXPECT_EQ(flyer().Flycount, 0);
  EXPECT_GT(flyer().transform().position().z, path_[kAlongside].z + 40);
  EXPECT_FALSE(flyer().Iscrashed);
  EXPECT_EQ(UIcontrol::nearMissCount, 0);
}

TEST_F(NearMissTest, TheCountIsKeptOverAContinueAndStartsAgainWithTheLevel) {
  boxBeside("Pillar", 3, {kPillar, 300, kPillar});
  fly();
  ASSERT_EQ(UIcontrol::nearMissCount, 1);
  crashAndResume();
  EXPECT_EQ(UIcontrol::nearMissCount, 1);
  ui().Resetlevl();  // the pause panel's restart
  frames(2);
  EXPECT_EQ(UIcontrol::nearMissCount, 0);
}

TEST_F(NearMissTest, TheLevelCompletePanelShowsTheAttemptsNearMisses) {
  boxBeside("Pillar 1", 3, {kPillar, 300, kPillar}, 15);
  boxBeside("Pillar 2", 3, {kPillar, 300, kPillar}, 40);
  fly();
  UIcontrol::Collectedcirclecount = UIcontrol::Targetcirclecount;
  UIcontrol::Collectedstuntcount = UIcontrol::Targetstutncount;
  sensor().onTriggerEnter(colliderOf("Finish"));
  seconds(2.1);
  ASSERT_TRUE(shown(ui().Levelcompleteset));
  EXPECT_EQ(object(kPanelCount).getComponent<eng::Text>()->text, "2");
}
