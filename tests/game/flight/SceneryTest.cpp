// The scenery scripts of the level scenes: movers along marker paths, turning props, scrolling
// textures, the player's spawn point, the overlay loader, the self-hiding effect, the simple
// glider and the re-parenting test script. Small scenes from inline JSON on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/flight/ArrowPanelAnimation.h"
#include "game/flight/Createmeshpath.h"
#include "game/flight/Disableit.h"
#include "game/flight/Instaneplayer.h"
#include "game/flight/Instantiatecanvas.h"
#include "game/flight/MaterialMover.h"
#include "game/flight/Parachutemove.h"
#include "game/flight/Ropemove.h"
#include "game/flight/Rotate.h"
#include "game/flight/Virtualjoystick.h"
#include "game/flight/Wingscript.h"
#include "game/flight/rotator.h"
#include "game/flight/testing.h"

using eng::Vec2;
using eng::Vec3;
using testing_support::LevelFixture;
using testing_support::WorldFixture;

namespace {

// Three EXPECTs rather than ASSERTs, so one call reports every axis that is off, each by name. The
// default 0.05 suits world positions; callers pass a smaller value for exact poses and a larger
// one for tweens sampled on a frame.
void expectNear(const Vec3& got, const Vec3& want, float tol = 0.05f) {
  EXPECT_NEAR(got.x, want.x, tol) << "x";
  EXPECT_NEAR(got.y, want.y, tol) << "y";
  EXPECT_NEAR(got.z, want.z, tol) << "z";
}

// The overload for texture offsets, with a tighter default than the position one. The type of the
// first argument picks the overload, so the wanted value can be written as a plain brace list.
void expectNear(const Vec2& got, const Vec2& want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol) << "x";
  EXPECT_NEAR(got.y, want.y, tol) << "y";
}

// Degrees between two orientations.
double degreesBetween(const eng::Quat& a, const eng::Quat& b) {
  // Worked in doubles after normalising, because acos is very steep near 1: an error of 1e-7 in
  // the dot product already reads as about 0.05 degrees, which is the tolerance most callers use.
  glm::dquat da = glm::normalize(glm::dquat(a)), db = glm::normalize(glm::dquat(b));
  // A quaternion and its negative are the same orientation, so the sign is dropped; otherwise a
  // dot of -1 would read as 360 degrees instead of 0. The cap keeps rounding just above 1 from
  // making acos return NaN.
  double d = std::min(1.0, std::fabs(glm::dot(da, db)));
  // The dot product is the cosine of half the angle between them: 0.7071 gives 45 degrees from
  // acos, so 90 in all.
  return glm::degrees(2 * std::acos(d));
}

eng::Quat euler(float x, float y, float z) { return eng::fromEuler(Vec3{x, y, z}); }

// Runs each script in a small world spawned from JSON. The spawn position is a static member and
// outlives that world, so it is cleared after each test to keep one test's value out of the next.
class SceneryTest : public WorldFixture {
 protected:
  void TearDown() override {
    game::Instaneplayer::_Playerpos = Vec3{0};
    WorldFixture::TearDown();
  }
  // The world position, parents included, whatever local position the JSON gave.
  Vec3 at(const std::string& path) { return object(path).transform().position(); }
  // Dereferenced without a check, so the path must name an object that has a MeshRenderer. Marker
  // C below has none, which is why the hiding checks look at A and B.
  eng::MeshRenderer& rendererOf(const std::string& path) {
    return *object(path).getComponent<eng::MeshRenderer>();
  }
};

// Three markers 10 m apart along x under a moved parent, so world positions are what counts.
const char* kMarkers = R"(
  {"name": "Markers", "position": [100, 50, 0], "children": [
    {"name": "A", "position": [0, 0, 0], "components": [{"type": "MeshRenderer"}]},
    {"name": "B", "position": [10, 0, 0], "components": [{"type": "MeshRenderer"}]},
    {"name": "C", "position": [20, 0, 0]}]})";
// World positions of the markers: the parent's (100, 50, 0) plus 0, 10 and 20 along x. A mover
// that used local positions would end up near the origin and miss them by 100 m.
const Vec3 kA{100, 50, 0}, kB{110, 50, 0}, kC{120, 50, 0};

// Puts the markers and one mover in the same scene, so the mover's "ref" paths such as "Markers/A"
// have something to name. The inner braces make a JSON array of the two parsed objects; parse
// throws if a literal is malformed.
nlohmann::json withMarkers(const char* moverJson) {
  return {{"objects", {nlohmann::json::parse(kMarkers), nlohmann::json::parse(moverJson)}}};
}

}  // namespace

// ------------------------------------------------------------------ turning props

struct FrameRateCase {
  // Seconds per frame. Cases in one test pair it with a frame count so that dt times frames is the
  // same span for each.
  double dt;
  int frames;
};

// A turn per frame, not per second: the same 0.4 s gives -60 degrees over 12 frames, -120 over 24
// and -240 over 48. Scaling the turn by the frame time would make the three equal and fail here.
TEST_F(SceneryTest, RotatorTurnsFiveDegreesPerFrameAboutItsOwnZWhateverTheFrameRate) {
  // The same 0.4 s at three frame rates: the turn follows the frame count, not the time.
  for (FrameRateCase c : {FrameRateCase{1.0 / 30, 12}, {1.0 / 60, 24}, {1.0 / 120, 48}}) {
    SCOPED_TRACE(c.frames);
    // A fresh world for each rate, so the prop starts from its JSON rotation and not from where
    // the last case left it.
    makeWorld(defaultOptions());
    auto& prop = spawn(R"({"objects": [{"name": "Rotor", "rotation": [0, 90, 0],
                                         "components": [{"type": "rotator"}]}]})");
    // Copied before any frame runs, to compare with the axle after the turn.
    const Vec3 axle = prop.transform().forward();
    frames(c.frames, c.dt);
    // Its own z is world x here: the axle stays put while the blades turn about it.
    expectNear(prop.transform().forward(), axle, 1e-4f);
    // Compared as orientations, so the -240 degrees of the last case needs no wrapping to 120.
    EXPECT_NEAR(degreesBetween(prop.transform().rotation(), euler(0, 90, -5.0f * c.frames)), 0, 0.05f);
  }
}

// The turn runs downwards from the starting z: 30 to -330 over 15 s at an even rate, so it stands
// at -150 half way.
TEST_F(SceneryTest, RotateMakesOneFullTurnAboutZInFifteenSecondsThenStops) {
  auto& dish = spawn(R"({"objects": [{"name": "Radar", "rotation": [10, 20, 30],
                                       "components": [{"type": "Rotate"}]}]})");
  auto& r = *dish.getComponent<game::Rotate>();
  // A frame of zero length runs the start without moving the clock, so the seconds that follow
  // count from the very beginning of the tween.
  frames(1, 0);  // start: the angles are read
  expectNear(r.angle, Vec3{10, 20, 30}, 1e-3f);
  seconds(7.5, 0.02);
  EXPECT_NEAR(r.angle.z, 30 - 180, 0.1f);
  EXPECT_NEAR(degreesBetween(dish.transform().rotation(), euler(10, 20, -150)), 0, 0.1f);
  seconds(7.5, 0.02);
  EXPECT_NEAR(r.angle.z, 30 - 360, 0.01f);
  seconds(5, 0.02);
  // Compared as floats without a wider tolerance, after 5 s more than the turn needs: neither a
  // last-frame overshoot nor a second turn may show.
  EXPECT_FLOAT_EQ(r.angle.z, 30 - 360);  // the end value exactly, and no further
  EXPECT_FALSE(eng::Tween::isTweening(dish));
  // -330 and 30 degrees are the same orientation, so the dish ends as it began.
  EXPECT_NEAR(degreesBetween(dish.transform().rotation(), euler(10, 20, 30)), 0, 0.05f);
}

TEST_F(SceneryTest, RotateAmountByNameSetsTheZAngleOnTheWorldRotation) {
  // No frame runs before the call, so the angles come from the JSON and not from the start. The
  // base's 45 degree yaw tells world from local: a local rotation would give a world yaw of 51
  // instead of 6.
  spawn(R"({"objects": [{"name": "Base", "rotation": [0, 45, 0], "children": [
                          {"name": "Dish", "components": [{"type": "Rotate", "angle": [5, 6, 7]}]}]}]})");
  auto& piece = object("Base/Dish");
  // Called by its name as a string, with a float argument; a false return ends the test before the
  // rotation is compared.
  ASSERT_TRUE(piece.getComponent<game::Rotate>()->call("RotateAmount", 80.0f));
  EXPECT_NEAR(degreesBetween(piece.transform().rotation(), euler(5, 6, 80)), 0, 0.05f);
}

// ------------------------------------------------------------------ the self-hiding effect

TEST_F(SceneryTest, DisableitReenabledBeforeItsTimeRestartsTheFullDelay) {
  auto& fx = spawn(R"({"objects": [{"name": "Sparkle",
                                     "components": [{"type": "Disableit", "timetodisable": 0.5}]}]})");
  seconds(0.3);
  // Off and on again with no frame between. If the first count survived, the effect would vanish
  // 0.2 s into the second one, before the next check.
  fx.setActive(false);
  fx.setActive(true);  // 0.3 s into the first count: a new 0.5 s begins
  seconds(0.3);        // past the first count's end
  EXPECT_TRUE(fx.activeSelf());
  // 0.55 s after the reactivation, just beyond the new delay of 0.5 s.
  seconds(0.25);
  EXPECT_FALSE(fx.activeSelf());
  fx.setActive(true);  // each activation shows it for the full time again
  seconds(0.45);
  EXPECT_TRUE(fx.activeSelf());
  seconds(0.1);
  EXPECT_FALSE(fx.activeSelf());
}

// ------------------------------------------------------------------ movers along markers

TEST_F(SceneryTest, RopemoveWaitsTenSecondsThenPingPongsOverSpeedSecondsWithoutPause) {
  // Here speed is the time of one crossing, not metres per second: 20 m in 4 s is 5 m/s. After the
  // 10 s wait the car passes B at 12, reaches C at 14, is back at A at 18, at C again at 22 and at
  // B at 24.
  spawn(withMarkers(R"({"name": "Rope", "children": [
      {"name": "Car", "position": [-40, 0, 0]},
      {"name": "Mover", "components": [{"type": "Ropemove", "Ropeobj": {"ref": "Rope/Car"}, "speed": 4,
         "Positions": [{"ref": "Markers/A"}, {"ref": "Markers/B"}, {"ref": "Markers/C"}]}]}]})"));
  const double dt = 0.02;
  frames(1, dt);
  auto& mover = *object("Rope/Mover").getComponent<game::Ropemove>();
  ASSERT_EQ(mover.Path.size(), 3u);
  expectNear(mover.Path[1], kB, 1e-4f);
  // The car's own position of -40 in the scene is overwritten on the first frame, well before the
  // wait is over.
  expectNear(at("Rope/Car"), kA);  // placed on the first marker at start
  seconds(9.9, dt);
  expectNear(at("Rope/Car"), kA);  // still waiting
  struct Sample {
    double at;  // seconds since start
    Vec3 where;
  };
  // The samples half a second after a turn catch any pause at the ends: 0.5 s at 5 m/s is 2.5 m,
  // so 120 becomes 117.5 and 100 becomes 102.5. The times must rise, as the loop can just run the
  // clock forward.
  const Sample samples[] = {
      {12, kB}, {14, kC}, {14.5, {117.5f, 50, 0}},  // turned at the end at once
      {16, kB}, {18, kA}, {18.5, {102.5f, 50, 0}},  // and at the start
      {24, kB}};
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    // Steps by the difference to the world's clock, so rounding to whole frames does not add up
    // from sample to sample.
    seconds(s.at - world().time().time, dt);
    // 0.1 m is what the car covers in one 0.02 s frame, so the position may be one frame off.
    expectNear(at("Rope/Car"), s.where, 0.1f);
  }
}

// The path is built from the container's children, C included though it has no renderer to hide.
// Speed is the time of one crossing: 20 m in 2 s, or 10 m/s.
TEST_F(SceneryTest, ParachutemoveStartsAtTheFirstMarkerHidesTheMarkersAndPingPongs) {
  spawn(withMarkers(R"({"name": "Jumper", "position": [0, 900, 0], "components": [
      {"type": "Parachutemove", "Pointscontainer": {"ref": "Markers"}, "Speed": 2}]})"));
  // Checked before the first frame, so that the markers found hidden afterwards were hidden by the
  // script's start.
  EXPECT_TRUE(rendererOf("Markers/A").enabled());
  frames(1, 0);
  auto& drop = *object("Jumper").getComponent<game::Parachutemove>();
  ASSERT_EQ(drop.Path.size(), 3u);
  expectNear(drop.Path[2], kC, 1e-4f);
  expectNear(at("Jumper"), kA);
  EXPECT_FALSE(rendererOf("Markers/A").enabled());
  EXPECT_FALSE(rendererOf("Markers/B").enabled());
  seconds(1, 0.02);
  expectNear(at("Jumper"), kB, 0.1f);
  seconds(1, 0.02);
  expectNear(at("Jumper"), kC, 0.1f);
  seconds(1.5, 0.02);
  // 3.5 s in all: 2 s out to C, then 1.5 s back at 10 m/s, which is 15 m from 120 to 105.
  expectNear(at("Jumper"), {105, 50, 0}, 0.1f);  // on the way back
  seconds(0.5, 0.02);
  expectNear(at("Jumper"), kA, 0.1f);
  EXPECT_TRUE(eng::Tween::isTweening(object("Jumper")));  // for ever
}

// No duration is given in the scene, so the 5 s are the script's default: 20 m at 4 m/s, with B
// reached at 2.5 s. The script sits on one object and moves another, the one in _obj.
TEST_F(SceneryTest, CreatemeshpathRunsOnceOverFiveSecondsAndHidesTheMarkers) {
  spawn(withMarkers(R"({"name": "Flock", "children": [
      {"name": "Birds", "position": [100, 50, 0]},
      {"name": "Path", "components": [{"type": "Createmeshpath", "parentobj": {"ref": "Markers"},
                                       "_obj": {"ref": "Flock/Birds"}}]}]})"));
  frames(1, 0);
  auto& path = *object("Flock/Path").getComponent<game::Createmeshpath>();
  EXPECT_EQ(path.count, 3);
  ASSERT_EQ(path.pos.size(), 3u);
  expectNear(path.pos[0], kA, 1e-4f);
  EXPECT_FALSE(rendererOf("Markers/B").enabled());
  seconds(2.5, 0.02);
  expectNear(at("Flock/Birds"), kB, 0.1f);
  seconds(2.5, 0.02);
  expectNear(at("Flock/Birds"), kC, 1e-3f);
  seconds(3, 0.02);
  // A ping-pong would by now be 12 m back, at x = 108.
  expectNear(at("Flock/Birds"), kC, 1e-3f);  // once: it stays at the end
  EXPECT_FALSE(eng::Tween::isTweening(object("Flock/Birds")));
}

// ------------------------------------------------------------------ scrolling textures

struct ArrowCase {
  const char* name;
  bool front, backward, toLeft;
  // The offset expected from the material's starting offset and o, the clock times the speed. A
  // plain function pointer is enough because the lambdas capture nothing.
  Vec2 (*expected)(Vec2 firstOffset, float o);
};

// The scrolled axis is replaced and the other keeps its starting value: with o = 1.5, "right"
// turns (0.25, 0.75) into (1.5, 0.75), not (1.75, 0.75). front picks the vertical axis; backward
// counts just with front, and ToLeft just without it.
TEST_F(SceneryTest, ArrowPanelOffsetFollowsTheGameClockInTheChosenDirection) {
  const ArrowCase cases[] = {
      {"right", false, false, false, [](Vec2 f, float o) { return Vec2{o, f.y}; }},
      {"left", false, false, true, [](Vec2 f, float o) { return Vec2{-o, f.y}; }},
      {"left, backward ignored", false, true, true, [](Vec2 f, float o) { return Vec2{-o, f.y}; }},
      {"up", true, false, false, [](Vec2 f, float o) { return Vec2{f.x, o}; }},
      {"down", true, true, false, [](Vec2 f, float o) { return Vec2{f.x, -o}; }},
      {"up, ToLeft ignored", true, false, true, [](Vec2 f, float o) { return Vec2{f.x, o}; }},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    makeWorld(defaultOptions());
    nlohmann::json panel = {{"name", "Panel"},
                            {"components",
                             {{{"type", "MeshRenderer"}, {"textureOffset", {0.25, 0.75}}},
                              {{"type", "ArrowPanelAnimation"}, {"AnimationSpeed", 1.5},
                               {"front", c.front}, {"backward", c.backward}, {"ToLeft", c.toLeft}}}}};
    auto& obj = spawn(nlohmann::json{{"objects", {panel}}});
    physicsSteps(50);  // one second of game time
    Vec2 got = obj.getComponent<eng::MeshRenderer>()->material(0)->textureOffset("_MainTex");
    // Taken from the world's clock, the source the script follows, instead of a fixed 1.5; the
    // next line pins that clock to one second.
    const float o = static_cast<float>(world().time().time) * 1.5f;
    EXPECT_NEAR(world().time().time, 1.0, 1e-6);
    expectNear(got, c.expected({0.25f, 0.75f}, o));
  }
}

TEST_F(SceneryTest, ArrowPanelWritesItsChosenMaterialAndReadsTheFirstOnesOtherAxis) {
  // Both slots name the same material, so the test also shows that an offset written to one slot
  // does not leak into the other.
  auto& obj = spawn(R"({"objects": [{"name": "Panel", "components": [
      {"type": "MeshRenderer", "materials": ["TestSuit", "TestSuit"]},
      {"type": "ArrowPanelAnimation", "front": true, "indexValue": 1, "AnimationSpeed": 2}]}]})");
  auto& r = *obj.getComponent<eng::MeshRenderer>();
  ASSERT_EQ(r.sharedMaterials().size(), 2u);
  // Gives the first slot an x the second does not have, so finding 0.4 on the second proves where
  // the script read it.
  r.material(0)->setTextureOffset("_MainTex", {0.4f, 0.1f});
  physicsSteps(25);
  // 25 steps are 0.5 s, which at speed 2 scrolls y to 1.0.
  expectNear(r.material(1)->textureOffset("_MainTex"), {0.4f, 1.0f});
  expectNear(r.material(0)->textureOffset("_MainTex"), {0.4f, 0.1f});  // untouched
  // 1000 more steps are 20 s, so 20.5 s in all and an offset of 41: it is not wrapped back to
  // 0..1.
  physicsSteps(25 * 40);  // the offset keeps growing; the repeating texture shows its fraction
  EXPECT_NEAR(r.material(1)->textureOffset("_MainTex").y, 41.0f, 1e-3f);
}

TEST_F(SceneryTest, MaterialMoverAddsItsRateTimesTheFrameTime) {
  // Each case lasts half a second, so all three must reach (0.25, -1). This is the opposite of the
  // rotator, whose turn depends on the frame count.
  for (FrameRateCase c : {FrameRateCase{1.0 / 30, 15}, {1.0 / 60, 30}, {1.0 / 144, 72}}) {
    SCOPED_TRACE(c.frames);
    makeWorld(defaultOptions());
    auto& river = spawn(R"({"objects": [{"name": "River", "components": [
        {"type": "MeshRenderer"}, {"type": "MaterialMover", "uvAnimationRate": [0.5, -2]}]}]})");
    frames(c.frames, c.dt);
    const float t = static_cast<float>(c.frames * c.dt);
    auto& mover = *river.getComponent<game::MaterialMover>();
    expectNear(mover.uvOffset, {0.5f * t, -2 * t});
    expectNear(river.getComponent<eng::MeshRenderer>()->material(0)->textureOffset("_MainTex"),
               mover.uvOffset);
  }
}

// Counting and writing are separate: the offset grows each frame by 7 x 0.05 = 0.35 even with the
// renderer off, and the material catches up in one jump when it is switched on again, from 3.5 to
// 7.35.
TEST_F(SceneryTest, MaterialMoverWritesItsPropertyOnItsMaterialOnlyWhileTheRendererIsOn) {
  auto& fall = spawn(R"({"objects": [{"name": "Waterfall", "components": [
      {"type": "MeshRenderer", "materials": ["TestSuit", "TestSuit"]},
      {"type": "MaterialMover", "materialIndex": 1, "textureName": "_FoamTex"}]}]})");
  auto& r = *fall.getComponent<eng::MeshRenderer>();
  auto& mover = *fall.getComponent<game::MaterialMover>();
  EXPECT_EQ(mover.uvAnimationRate, (Vec2{7, 0}));  // the default rate
  frames(10, 0.05);
  expectNear(r.material(1)->textureOffset("_FoamTex"), {3.5f, 0});
  r.setEnabled(false);
  frames(10, 0.05);
  expectNear(mover.uvOffset, {7, 0});                               // still counting
  expectNear(r.material(1)->textureOffset("_FoamTex"), {3.5f, 0});  // but not written
  r.setEnabled(true);
  frames(1, 0.05);
  expectNear(r.material(1)->textureOffset("_FoamTex"), {7.35f, 0});
  // The other slot and the other property stay at zero, so both materialIndex and textureName were
  // obeyed.
  expectNear(r.material(0)->textureOffset("_FoamTex"), {0, 0});
  expectNear(r.material(1)->textureOffset("_MainTex"), {0, 0});
}

// ------------------------------------------------------------------ spawn point and overlay

TEST_F(SceneryTest, InstaneplayerSpawnsTheTemplateAtItsPoseAtCreation) {
  // The parent is moved and turned so that local and world poses differ: a yaw of 90 degrees takes
  // the local (0, 6, 7) to (7, 6, 0), and the parent's x of 5 makes it (12, 6, 0).
  spawn(R"({"objects": [{"name": "Base", "position": [5, 0, 0], "rotation": [0, 90, 0], "children": [
      {"name": "Spawn point", "position": [0, 6, 7], "components": [
        {"type": "MeshRenderer"}, {"type": "Instaneplayer", "Playerprefab": "crate"}]}]}]})");
  // At creation, before any frame ran.
  const auto& spawnT = object("Base/Spawn point").transform();
  eng::GameObject* player = world().find("Crate");
  ASSERT_NE(player, nullptr);
  // A root object, not a child of the spawn point, although it takes the point's world pose.
  EXPECT_EQ(player->transform().parent(), nullptr);
  expectNear(player->transform().position(), spawnT.position(), 1e-4f);
  EXPECT_NEAR(degreesBetween(player->transform().rotation(), spawnT.rotation()), 0, 0.05f);
  expectNear(game::Instaneplayer::_Playerpos, spawnT.position(), 1e-4f);
  // The same position in plain numbers, so the check does not rest on the transform alone.
  expectNear(game::Instaneplayer::_Playerpos, {12, 6, 0}, 1e-4f);
  EXPECT_FALSE(rendererOf("Base/Spawn point").enabled());
  EXPECT_NE(world().findByPath("Crate/Lid"), nullptr);  // the template whole, references and all
}

// This point has no MeshRenderer either, so the script has to manage without both the template and
// a marker to hide.
TEST_F(SceneryTest, InstaneplayerWithAMissingTemplateSaysSoAndStillMarksThePoint) {
  spawn(R"({"objects": [{"name": "Spawn point", "position": [1, 2, 3], "components": [
      {"type": "Instaneplayer", "Playerprefab": "no such flyer"}]}]})");
  EXPECT_TRUE(log.contains("no such flyer"));
  expectNear(game::Instaneplayer::_Playerpos, {1, 2, 3}, 1e-4f);
  // Nothing is checked afterwards: the scene just has to keep running without a player.
  frames(3);
}

TEST_F(SceneryTest, InstantiatecanvasCreatesTheCanvasResourceAndShowsItsGraphicHalfASecondLater) {
  eng::WorldOptions o = defaultOptions();
  o.contentDir = WS_CONTENT_DIR;  // the game's own "Canvas" resource
  makeWorld(o);
  spawn(R"({"objects": [{"name": "Overlay", "active": false},
                        {"name": "Loader", "components": [
                          {"type": "Instantiatecanvas", "Graphicsobj": {"ref": "Overlay"}}]}]})");
  // The streamed part is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  eng::GameObject* canvas = world().find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(canvas->getComponentInChildren<eng::Text>(), nullptr);
  // The two waits bracket the half second: still hidden at 0.45 s, shown by 0.55 s.
  seconds(0.45);
  EXPECT_FALSE(object("Overlay").activeSelf());
  seconds(0.1);
  EXPECT_TRUE(object("Overlay").activeSelf());
}

// ------------------------------------------------------------------ glider and test script

TEST_F(SceneryTest, TestingMovesTheTextUnderItsNewParentKeepingItsLocalValues) {
  spawn(R"({"objects": [
      {"name": "Panel", "position": [100, 20, 0], "scale": [2, 2, 2]},
      {"name": "Holder", "position": [-5, 0, 0], "children": [
        {"name": "Label", "position": [1, 2, 3], "rotation": [0, 0, 30], "scale": [0.5, 0.5, 0.5],
         "components": [{"type": "RectTransform"}, {"type": "Text", "text": "hello"}]}]},
      {"name": "Mover", "components": [{"type": "testing", "gm4": {"ref": "Panel"},
                                        "textFiledd": {"ref": "Holder/Label"}}]}]})");
  frames(1);
  // Found by its new path, which is itself the proof that the label changed parents.
  auto& label = object("Panel/Label");
  expectNear(label.transform().localPosition(), {1, 2, 3}, 1e-4f);
  expectNear(label.transform().localScale(), {0.5f, 0.5f, 0.5f}, 1e-5f);
  EXPECT_NEAR(degreesBetween(label.transform().localRotation(), euler(0, 0, 30)), 0, 0.05f);
  // The unchanged local values are read under the panel: 100 + 2 x 1, 20 + 2 x 2 and 0 + 2 x 3.
  // Keeping the world position instead would have left it at (-4, 2, 3).
  expectNear(label.transform().position(), {102, 24, 6}, 1e-4f);
}

TEST_F(SceneryTest, WingscriptTiltsItsPiecesAndDrivesTheBodyFromTheJoystick) {
  spawn(R"({"objects": [
      {"name": "Stick", "components": [{"type": "Virtualjoystick"}]},
      {"name": "Glider", "rotation": [0, 90, 0], "components": [
        {"type": "Rigidbody", "useGravity": false},
        {"type": "Wingscript", "_virtualjoystick": {"ref": "Stick"}, "_thisobj": {"ref": "Glider"},
         "Wingobj": {"ref": "Glider/Wing"}, "Tailobj": {"ref": "Glider/Tail"}}],
       "children": [{"name": "Wing", "rotation": [5, 15, 0]}, {"name": "Tail", "rotation": [0, 25, 7]}]}]})");
  // Set straight on the stick before the first frame, so that frame already flies with it: x is
  // the horizontal, 0.5, and z the vertical, -0.8.
  object("Stick").getComponent<game::Virtualjoystick>()->inputvector = {0.5f, 0, -0.8f};
  auto& g = object("Glider");
  const double dt = 1.0 / 60;
  frames(1, dt);
  // Ten degrees per unit of stick: the wing rolls by 0.5 x 10 = 5 and the tail pitches by -0.8 x
  // 10 = -8. The yaws are world angles, the glider's 90 plus each piece's own 15 or 25.
  EXPECT_NEAR(degreesBetween(object("Glider/Wing").transform().rotation(), euler(5, 105, 5)), 0, 0.05f);
  EXPECT_NEAR(degreesBetween(object("Glider/Tail").transform().rotation(), euler(-8, 115, 7)), 0, 0.05f);
  auto& body = *g.getComponent<eng::Rigidbody>();
  // The speed carries the frame time, so at 60 frames a second it is 100 / 60, about 1.67 m/s.
  expectNear(body.velocity(), g.transform().forward() * 100.0f * static_cast<float>(dt), 1e-4f);
  expectNear(g.transform().forward(), {1, 0, 0}, 1e-5f);
  // Pulling back (v < 0) pushes it along its left side while it flies along its forward axis.
  frames(30, dt);
  const Vec3 p = g.transform().position();
  // Half a second at 1.67 m/s is about 0.8 m, so 0.5 leaves room. The sideways check is just for
  // direction: any clear drift to the left passes.
  EXPECT_GT(p.x, 0.5f);
  EXPECT_GT(glm::dot(p, -g.transform().right()), 1e-3f);
}

// ------------------------------------------------------------------ the test course

class SceneryLevelTest : public LevelFixture {
 protected:
  void TearDown() override {
    // The same static as in the small scenes: loading a level sets it, so it is cleared here too.
    game::Instaneplayer::_Playerpos = Vec3{0};
    LevelFixture::TearDown();
  }
};

TEST_F(SceneryLevelTest, TheCourseSpawnsItsFlyerAtTheSpawnPointAndTheCameraFollowsItsAnchor) {
  ASSERT_TRUE(loadLevel(1));
  auto* point = world().find("Spawn point", true);
  ASSERT_NE(point, nullptr);
  ASSERT_NE(point->getComponent<game::Instaneplayer>(), nullptr);
  expectNear(game::Instaneplayer::_Playerpos, point->transform().position(), 1e-4f);
  expectNear(flyer().transform().position(), point->transform().position(), 1e-3f);
  EXPECT_EQ(flyer().gameObject().path(), "Player");
  // Counts the roots by name, since a lookup would return one player and not reveal a second.
  int players = 0;
  for (eng::GameObject* r : world().roots()) players += r->name() == "Player";
  EXPECT_EQ(players, 1);
  EXPECT_EQ(cam().Playercamobj.get(), flyer()._camobj.get());
  // Needed beside the comparison above, which two empty references would pass.
  ASSERT_NE(cam().Playercamobj.get(), nullptr);
  untilControls();
  EXPECT_TRUE(flyer().Isstartnow);
}

// Every level: one spawn point makes the flyer, the camera follows its anchor, and nothing that
// moves or turns carries a collider that could crash the flyer.
TEST_F(SceneryLevelTest, EveryLevelSpawnsItsFlyerAndItsMovingPropsCarryNoCollider) {
  // Counts the object's colliders together with those of its children. A null object counts as
  // none, so an unassigned reference passes the zero checks below.
  auto colliders = [](eng::GameObject* g) {
    return g ? g->getComponentsInChildren<eng::Collider>(true).size() : 0u;
  };
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    ASSERT_TRUE(loadLevel(n, ("Level" + std::to_string(n) + "_1").c_str()));
    auto spawns = [&] {
      std::vector<game::Instaneplayer*> out;
      for (eng::GameObject* r : world().roots())
        for (auto* p : r->getComponentsInChildren<game::Instaneplayer>(true)) out.push_back(p);
      return out;
    }();
    // Fatal, because the next line reads spawns[0]; a failure here also ends the test for the
    // remaining levels.
    ASSERT_EQ(spawns.size(), 1u);
    expectNear(flyer().transform().position(), spawns[0]->transform().position(), 1e-3f);
    EXPECT_EQ(cam().Playercamobj.get(), flyer()._camobj.get());
    int movers = 0;
    for (eng::GameObject* r : world().roots()) {
      for (auto* c : r->getComponentsInChildren<game::rotator>(true)) {
        ++movers;
        // The turning scripts and Parachutemove move their own object, so that is what is checked.
        // Ropemove and Createmeshpath move the object they refer to, so for them the check goes to
        // Ropeobj and _obj.
        EXPECT_EQ(colliders(&c->gameObject()), 0u);
      }
      for (auto* c : r->getComponentsInChildren<game::Rotate>(true)) {
        ++movers;
        EXPECT_EQ(colliders(&c->gameObject()), 0u);
      }
      for (auto* c : r->getComponentsInChildren<game::Parachutemove>(true)) {
        ++movers;
        EXPECT_EQ(colliders(&c->gameObject()), 0u);
        // The path is filled by the script at its start, and it takes two points to have anywhere
        // to go.
        EXPECT_GE(c->Path.size(), 2u);
      }
      for (auto* c : r->getComponentsInChildren<game::Ropemove>(true)) {
        ++movers;
        EXPECT_EQ(colliders(c->Ropeobj.get()), 0u);
        EXPECT_GE(c->Path.size(), 2u);
      }
      for (auto* c : r->getComponentsInChildren<game::Createmeshpath>(true)) {
        ++movers;
        EXPECT_EQ(colliders(c->_obj.get()), 0u);
        EXPECT_GE(c->count, 2);
      }
    }
    // Without this floor a level that lost its props would pass, as the loops above would have
    // nothing to check.
    EXPECT_GE(movers, 5);  // the helicopter's rotor, the radar, the flock, two parachutists
  }
}
