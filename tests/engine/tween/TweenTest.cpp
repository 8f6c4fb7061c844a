// Tweens through the frame: exact endpoints, delays, easing, the short way round, ping-pong,
// the two clocks, paths, completion calls, cancelling and destroyed objects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtx/string_cast.hpp>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweenable.h"
#include "harness/Probe.h"
#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::Probe;
using testing_support::WorldFixture;

namespace {

class TweenTest : public WorldFixture {
 protected:
  // A parent that is moved, turned and scaled, so world and local values differ.
  GameObject& rig() {
    // Made on the first call and shared by later ones. The pointer is not cleared when the world
    // destroys the rig, so rig() must not be called after that.
    if (!rig_) {
      rig_ = &world().createObject("Rig");
      rig_->transform().setPosition({1, 2, 3});
      rig_->transform().setEulerAngles({0, 30, 0});
      rig_->transform().setLocalScale({2, 2, 2});
    }
    return *rig_;
  }
  // Gives every child the same local pose, so children of the same parent start out identical and
  // can be compared exactly after a tween. Without the rig the object sits at the root, where
  // world and local values agree.
  GameObject& child(const char* name, bool underRig = true) {
    GameObject& g = world().createObject(name, underRig ? &rig() : nullptr);
    g.transform().setLocalPosition({0.5f, -1, 2});
    g.transform().setLocalEulerAngles({10, 20, 5});
    g.transform().setLocalScale({1, 1.5f, 1});
    return g;
  }
  TweenSystem& tweens() { return *world().system<TweenSystem>(); }

 private:
  GameObject* rig_ = nullptr;
};

std::string describe(const Transform& t) {
  return glm::to_string(t.localPosition()) + " " + glm::to_string(t.localRotation()) + " " +
         glm::to_string(t.localScale());
}

// Bit for bit the same local values.
void expectSame(const Transform& a, const Transform& b) {
  EXPECT_TRUE(a.localPosition() == b.localPosition() && a.localRotation() == b.localRotation() &&
              a.localScale() == b.localScale())
      << describe(a) << "\n  vs " << describe(b);
}

// A one-axis world move under a turned parent goes through world-to-local arithmetic every
// frame; it ends as close as float rounding allows, not bit for bit.
void expectClose(const Transform& a, const Transform& b) {
  EXPECT_LT(distance(a.position(), b.position()), 1e-5f)
      << glm::to_string(a.position()) << " vs " << glm::to_string(b.position());
  // Only the position gets a tolerance: moving along an axis must leave rotation and scale exactly
  // as they were.
  EXPECT_TRUE(a.localRotation() == b.localRotation() && a.localScale() == b.localScale());
}

// Pairs a tween with the direct setter calls that must give the same result. The test runs the two
// on separate objects that start in the same pose.
struct EndCase {
  const char* kind;
  std::function<Tween(GameObject&)> start;     // a 1 s tween
  std::function<void(Transform&)> setDirectly;  // what it must end on
  bool worldAxis = false;                       // see expectClose
};

const Vec3 kTo{3, -4, 5};

// The single-axis rows read the current position first and replace one component, so the other two
// must come through the tween unchanged. The rotateAround row multiplies on the right, which turns
// the object about its own axis, starting from the rotation it already has. The path rows expect
// just the last point, whatever lies before it.
const EndCase kEnds[] = {
    {"move", [](GameObject& g) { return Tween::move(g, kTo, 1); },
     [](Transform& t) { t.setPosition(kTo); }},
    {"moveLocal", [](GameObject& g) { return Tween::moveLocal(g, kTo, 1); },
     [](Transform& t) { t.setLocalPosition(kTo); }},
    {"moveX", [](GameObject& g) { return Tween::moveX(g, 7, 1); },
     [](Transform& t) { Vec3 p = t.position(); p.x = 7; t.setPosition(p); }, true},
    {"moveY", [](GameObject& g) { return Tween::moveY(g, 7, 1); },
     [](Transform& t) { Vec3 p = t.position(); p.y = 7; t.setPosition(p); }, true},
    {"moveZ", [](GameObject& g) { return Tween::moveZ(g, 7, 1); },
     [](Transform& t) { Vec3 p = t.position(); p.z = 7; t.setPosition(p); }, true},
    {"moveLocalX", [](GameObject& g) { return Tween::moveLocalX(g, -6, 1); },
     [](Transform& t) { t.setLocalPosition({-6, t.localPosition().y, t.localPosition().z}); }},
    {"moveLocalY", [](GameObject& g) { return Tween::moveLocalY(g, -6, 1); },
     [](Transform& t) { t.setLocalPosition({t.localPosition().x, -6, t.localPosition().z}); }},
    {"moveLocalZ", [](GameObject& g) { return Tween::moveLocalZ(g, -6, 1); },
     [](Transform& t) { t.setLocalPosition({t.localPosition().x, t.localPosition().y, -6}); }},
    {"rotate", [](GameObject& g) { return Tween::rotate(g, {40, 300, 15}, 1); },
     [](Transform& t) { t.setRotation(fromEuler({40, 300, 15})); }},
    {"rotateLocal", [](GameObject& g) { return Tween::rotateLocal(g, {-30, 90, 200}, 1); },
     [](Transform& t) { t.setLocalRotation(fromEuler({-30, 90, 200})); }},
    {"rotateAround", [](GameObject& g) { return Tween::rotateAround(g, kForward, 270, 1); },
     [](Transform& t) { t.setLocalRotation(t.localRotation() * angleAxis(270, kForward)); }},
    {"scale", [](GameObject& g) { return Tween::scale(g, {0.25f, 3, 2}, 1); },
     [](Transform& t) { t.setLocalScale({0.25f, 3, 2}); }},
    {"movePath", [](GameObject& g) { return Tween::movePath(g, {{0, 5, 0}, {2, 2, 2}, kTo}, 1); },
     [](Transform& t) { t.setPosition(kTo); }},
    {"movePathLocal",
     [](GameObject& g) { return Tween::movePathLocal(g, {{0, 5, 0}, {2, 2, 2}, kTo}, 1); },
     [](Transform& t) { t.setLocalPosition(kTo); }},
};

}  // namespace

TEST_F(TweenTest, EveryKindWaitsForItsDelayThenEndsExactlyWhereASetWouldPutIt) {
  for (bool underRig : {false, true})
    for (const EndCase& c : kEnds) {
      SCOPED_TRACE(std::string(c.kind) + (underRig ? " under a turned, scaled parent" : " at the root"));
      // Three objects in the same pose: one is tweened, one is left alone to show the waiting
      // state, and one is set straight to the end.
      GameObject& g = child("Tweened", underRig);
      GameObject& untouched = child("Untouched", underRig);
      GameObject& expected = child("Expected", underRig);
      c.setDirectly(expected.transform());
      // An overshooting curve: the end must still be the exact end value.
      c.start(g).delay(0.5f).ease(Ease::OutBack);
      // The delay ends at 0.5 s and the tween at 1.5 s. The checks fall at 0.45 s, still waiting;
      // at 0.75 s, a quarter of the way through; and at 1.6 s, finished.
      seconds(0.45);
      expectSame(g.transform(), untouched.transform());  // still waiting
      seconds(0.3);
      // Adds up the differences in position, rotation and scale, so one check serves every kind of
      // tween. OutBack is already about 0.82 of the way there at this point, which still leaves a
      // clear gap to the end.
      EXPECT_GT(distance(g.transform().position(), expected.transform().position()) +
                    angleBetween(g.transform().rotation(), expected.transform().rotation()) +
                    distance(g.transform().lossyScale(), expected.transform().lossyScale()),
                1e-2f)
          << "already at the end a quarter of the way through";
      seconds(0.85);
      // At the root the single-axis moves must be exact too; the tolerance applies just under the
      // turned parent.
      if (underRig && c.worldAxis) expectClose(g.transform(), expected.transform());
      else expectSame(g.transform(), expected.transform());
      EXPECT_FALSE(Tween::isTweening(g));
      // Further frames would show a finished tween that still writes to its object.
      frames(5);  // and it stays there
      if (!c.worldAxis) expectSame(g.transform(), expected.transform());
    }
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayIsOverAndTheEasingShapesTheWay) {
  GameObject& g = world().createObject("G");
  // Made while x is 0, but the start value must not be taken yet.
  Tween::move(g, {10, 0, 0}, 1).delay(0.5f).ease(Ease::OutQuad);
  seconds(0.25);
  g.transform().setPosition({2, 0, 0});  // moved by someone else while the tween waits
  // The clock reaches 1.0 s, half-way through the tween. From the new start that gives x = 2 +
  // 0.75 * 8 = 8; a start value taken when the tween was made would give 7.5, outside the
  // tolerance.
  seconds(0.25 + 0.5);
  // Half-way along an out-quad is three quarters of the way from where it started.
  EXPECT_NEAR(g.transform().position().x, 2 + 0.75f * 8, 0.1f);
  seconds(0.6);
  EXPECT_EQ(g.transform().position(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, ValueTweensHandEveryStepToTheCallbackAndEndExactly) {
  GameObject& g = world().createObject("Counter");
  std::vector<float> seen;
  Vec3 lastVec{0};
  Color lastColor;
  // The callbacks write to locals by reference, which works because the tweens are over before the
  // test returns.
  Tween::value(g, 0.1f, 0.7f, 1, [&](float v) { seen.push_back(v); }).ease(Ease::OutBack);
  Tween::value(g, Vec3{1, 2, 3}, Vec3{-1, 0.3f, 9}, 1, [&](const Vec3& v) { lastVec = v; });
  Tween::value(g, Color{1, 0, 0, 1}, Color{0.2f, 0.4f, 1, 0}, 1,
               [&](const Color& c) { lastColor = c; }).ease("ease-in-out-sine");
  seconds(1.1);
  ASSERT_GT(seen.size(), 50u);
  // Adding 0.7 - 0.1 to 0.1 in floats may miss 0.7 by a rounding step, so the last call has to
  // pass the given end value itself.
  EXPECT_EQ(seen.back(), 0.7f);
  EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 0.7f);  // out-back overshoots
  EXPECT_EQ(lastVec, Vec3(-1, 0.3f, 9));
  EXPECT_EQ(lastColor, Color(0.2f, 0.4f, 1, 0));
  size_t n = seen.size();
  frames(3);
  EXPECT_EQ(seen.size(), n);  // finished: no more calls
}

TEST_F(TweenTest, EulerRotationTakesTheShortWayRoundOnEachAxis) {
  struct Case {
    const char* what;
    bool local;
    Vec3 from, to;
  };
  const Case cases[] = {
      {"world yaw 355 to 5", false, {0, 355, 0}, {0, 5, 0}},
      {"local yaw 355 to 5", true, {0, 355, 0}, {0, 5, 0}},
      {"world roll 5 to 355", false, {0, 0, 5}, {0, 0, 355}},
      {"local pitch 5 to -5", true, {5, 0, 0}, {-5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& g = world().createObject("Turner");
    g.transform().setEulerAngles(c.from);
    if (c.local) Tween::rotateLocal(g, c.to, 1);
    else Tween::rotate(g, c.to, 1);
    // On the short arc the angles to the two ends add up to 10 degrees. Going the long way from
    // yaw 355 to 5 would pass yaw 180, where they add up to 350.
    Quat start = fromEuler(c.from), end = fromEuler(c.to);
    float widest = 0;
    for (int i = 0; i < 66; ++i) {
      frames(1);
      widest = std::max(widest, angleBetween(start, g.transform().rotation()));
      // Every step lies on the 10-degree arc between them.
      EXPECT_NEAR(angleBetween(start, g.transform().rotation()) +
                      angleBetween(g.transform().rotation(), end), 10.0f, 0.1f);
    }
    EXPECT_NEAR(widest, 10.0f, 0.1f);  // the long way would pass 180
    EXPECT_LT(angleBetween(g.transform().rotation(), end), 0.05f);
  }
}

TEST_F(TweenTest, PingPongGoesBackAndForthForEverAndNeverCompletes) {
  GameObject& g = world().createObject("Swing");
  Probe& p = g.addComponent<Probe>();
  Tween swing = Tween::moveLocalY(g, 2, 0.5f).pingPong().onComplete(p, "Ping");
  int turns = 0;
  // Holds the direction of travel, 1 for up and -1 for down; the swing starts at 0 and rises
  // first.
  float last = 0, dir = 1;
  for (int i = 0; i < 120 * 20; ++i) {  // 20 s: 40 legs
    frames(1, 1.0 / 120);
    float y = g.transform().localPosition().y;
    ASSERT_GE(y, -1e-4f);
    ASSERT_LE(y, 2 + 1e-4f);
    float step = y - last;
    // A step against the current direction means the swing turned since the last frame, so the
    // previous sample is the turning point. Once dir has flipped, a negative value means it had
    // been rising and must have turned near 2; a positive one means it turned near 0.
    if (step * dir < 0) {
      ++turns;
      dir = -dir;
      EXPECT_NEAR(last, dir < 0 ? 2.0f : 0.0f, 0.03f) << "turned short of an end";
    }
    last = y;
  }
  // 40 legs have 39 turns between them; one may be missing because a turn shows only in the frame
  // after it.
  EXPECT_GE(turns, 38);
  EXPECT_TRUE(swing.running());
  EXPECT_EQ(p.pings, 0);
  // Leg boundaries: at a whole number of durations it sits on an end.
  Tween::cancel(g);
  g.transform().setLocalPosition({0, 0, 0});
  Tween::moveLocalX(g, 4, 1).pingPong();
  // Odd legs end at 4 and even ones back at 0. The tolerance is a little more than one frame of
  // travel, 4 / 100 = 0.04.
  for (int leg = 1; leg <= 6; ++leg) {
    seconds(1, 1.0 / 100);
    EXPECT_NEAR(g.transform().localPosition().x, leg % 2 ? 4.0f : 0.0f, 0.05f) << "leg " << leg;
  }
}

TEST_F(TweenTest, APingPongShorterThanTheMinimumDurationRunsAsTheMinimum) {
  // A positive value far below the minimum, zero, a negative number and not-a-number. A ping-pong
  // that used them as they are could not work out which leg it is on.
  const float kShort[] = {1e-45f, 0, -1, std::nanf("")};
  GameObject& shortest = world().createObject("Shortest");
  Tween::moveLocalY(shortest, 2, kMinTweenDuration).pingPong();
  std::vector<GameObject*> swings;
  for (float d : kShort) {
    swings.push_back(&world().createObject("Swing"));
    Tween::moveLocalY(*swings.back(), 2, d).pingPong();
  }
  for (int i = 0; i < 10; ++i) {
    frames(1, 1.0 / 60);
    // The swing made with exactly the minimum duration is the reference, and the others must match
    // it bit for bit in every frame.
    const float expected = shortest.transform().localPosition().y;
    for (size_t k = 0; k < swings.size(); ++k)
      EXPECT_EQ(swings[k]->transform().localPosition().y, expected) << "duration " << kShort[k];
  }
  // Without this the comparison would also pass if none of the swings had moved.
  EXPECT_GT(shortest.transform().localPosition().y, 0);
  for (GameObject* s : swings) EXPECT_TRUE(Tween::isTweening(*s));  // a ping-pong never ends
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroWhileScaledOnesStandStill) {
  GameObject& real = world().createObject("Real");
  GameObject& scaled = world().createObject("Scaled");
  Tween::move(real, {0, 10, 0}, 1).realTime();
  Tween::move(scaled, {0, 10, 0}, 1);
  // Set before the first frame, so the scaled tween has not moved at all when the real-time one is
  // half-way.
  timeScale(0);
  seconds(0.5);
  EXPECT_NEAR(real.transform().position().y, 5, 0.2f);
  EXPECT_EQ(scaled.transform().position().y, 0);
  seconds(0.6);
  EXPECT_EQ(real.transform().position().y, 10);
  EXPECT_EQ(scaled.transform().position().y, 0);
  timeScale(2);  // scaled time goes twice as fast; it picks up from where it stood
  // At double speed 0.25 s of real time is 0.5 s of tween time, half of the move. The 0.3 s that
  // follow add another 0.6 s and take it past its end.
  seconds(0.25);
  EXPECT_NEAR(scaled.transform().position().y, 5, 0.4f);
  seconds(0.3);
  EXPECT_EQ(scaled.transform().position().y, 10);
}

TEST_F(TweenTest, APathGoesThroughEveryPointInOrderInWorldAndLocalSpace) {
  const std::vector<Vec3> pts = {{0, 0, 0}, {4, 3, 0}, {6, -2, 1}, {10, 0, 5}, {12, 4, 2}};
  for (bool local : {false, true}) {
    SCOPED_TRACE(local ? "local" : "world");
    // Put under the turned, scaled rig so that a path followed in the wrong space would miss its
    // points.
    GameObject& g = world().createObject("Flyer", &rig());
    g.transform().setLocalPosition({-2, 1, 0});  // the curve starts where the object is
    if (local) Tween::movePathLocal(g, pts, 4).ease(Ease::InOutSine);
    else Tween::movePath(g, pts, 4).ease(Ease::InOutSine);
    auto read = [&] { return local ? g.transform().localPosition() : g.transform().position(); };
    std::vector<Vec3> samples{read()};
    // Runs the 4 s path at 240 frames a second, plus ten frames to be past the end. Steps this
    // fine keep a sample close to each point even where the curve is fast.
    for (int i = 0; i < 240 * 4 + 10; ++i) {
      frames(1, 1.0 / 240);
      samples.push_back(read());
    }
    size_t from = 0;
    for (size_t k = 0; k < pts.size(); ++k) {
      // Each search starts from the sample that matched the previous point, so visiting the points
      // in another order fails.
      size_t hit = from;
      while (hit < samples.size() && distance(samples[hit], pts[k]) > 0.05f) ++hit;
      ASSERT_LT(hit, samples.size()) << "never came near point " << k;
      from = hit;
    }
    // Reading a world position goes back through the parent's rotation and scale, which costs some
    // rounding; a local position is stored directly and must be exact.
    EXPECT_LT(distance(samples.back(), pts.back()), 1e-4f);
    if (local) {
      EXPECT_EQ(samples.back(), pts.back());
    }
  }
}

TEST_F(TweenTest, TheCompletionCallFiresExactlyOnceByOperationName) {
  GameObject& g = world().createObject("Door");
  Probe& p = g.addComponent<Probe>();
  // Due at 0.2 + 0.5 = 0.7 s. The checks at 0.6 s, 0.8 s and 2.8 s see no call, one call, and
  // still one call.
  Tween::scale(g, {2, 2, 2}, 0.5f).delay(0.2f).onComplete(p, "Ping");
  seconds(0.6);
  EXPECT_EQ(p.pings, 0);
  seconds(0.2);
  EXPECT_EQ(p.pings, 1);
  seconds(2);
  EXPECT_EQ(p.pings, 1);
  // Zero duration: done on its first frame, still once.
  Tween::move(g, {1, 1, 1}, 0).onComplete(p, "Ping");
  frames(3);
  EXPECT_EQ(p.pings, 2);
  EXPECT_EQ(g.transform().position(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, AnUnknownOperationIsReportedWhenTheTweenIsMade) {
  GameObject& g = world().createObject("Door");
  Probe& p = g.addComponent<Probe>();
  Tween::move(g, {1, 0, 0}, 0.1f).onComplete(p, "Opne");
  // Checked before any frame has run: the name is looked up when onComplete is called, not when
  // the tween ends.
  EXPECT_TRUE(log.contains("has no operation 'Opne'"));
  Tween::move(g, {1, 0, 0}, 0.1f).ease("easeOutWobble");
  EXPECT_TRUE(log.contains("unknown easing 'easeOutWobble'"));
  seconds(0.3);
  EXPECT_EQ(g.transform().position(), Vec3(1, 0, 0));  // both still ran
}

TEST_F(TweenTest, AnOwnedCallbackFiresOnceAndIsDroppedWithItsOwner) {
  GameObject& g = world().createObject("Mover");
  GameObject& listener = world().createObject("Listener");
  GameObject& gone = world().createObject("Gone");
  int heard = 0, fromGone = 0;
  // The callback's owner is a different object from the one being tweened. Both tweens move the
  // same object, so destroying one listener must silence its own callback and leave the other
  // alone.
  Tween::moveX(g, 3, 0.5f).onComplete(listener, [&] { ++heard; });
  Tween::moveX(g, 3, 0.5f).onComplete(gone, [&] { ++fromGone; });
  world().destroy(gone);
  seconds(1);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(fromGone, 0);
}

TEST_F(TweenTest, ACompletionCallMayChainTheNextTweenOnTheSameObject) {
  GameObject& g = world().createObject("Chained");
  int legs = 0;
  // The function refers to itself and to the counter by reference, so both must outlive the last
  // tween. The counter goes 1, 2, 3, 4 while the targets go 0, 1, 0, and the fourth call starts
  // nothing. With the first move that makes four tweens of 0.25 s, over after about 1 s with x at
  // 0.
  std::function<void()> next = [&] {
    if (++legs < 4) Tween::moveX(g, legs % 2 ? 0.0f : 1.0f, 0.25f).onComplete(g, next);
  };
  Tween::moveX(g, 1, 0.25f).onComplete(g, next);
  seconds(1.2);
  EXPECT_EQ(legs, 4);
  EXPECT_EQ(g.transform().position().x, 0.0f);
  EXPECT_FALSE(Tween::isTweening(g));
}

TEST_F(TweenTest, CancelStopsAnObjectsTweensWhereTheyAreAndAHandleStopsOne) {
  GameObject& a = world().createObject("A");
  GameObject& b = world().createObject("B");
  Probe& p = a.addComponent<Probe>();
  Tween::moveX(a, 10, 1).onComplete(p, "Ping");
  Tween::scale(a, {3, 3, 3}, 1);
  Tween::moveX(b, 10, 1);
  seconds(0.5);
  float x = a.transform().position().x;
  // The result is the number of tweens stopped: the move and the scale on this object, not the
  // move on the other one.
  EXPECT_EQ(Tween::cancel(a), 2);
  EXPECT_FALSE(Tween::isTweening(a));
  EXPECT_TRUE(Tween::isTweening(b));
  seconds(1);
  EXPECT_EQ(a.transform().position().x, x);
  EXPECT_EQ(p.pings, 0);  // cancelled, not completed
  EXPECT_EQ(b.transform().position().x, 10);

  Tween keep = Tween::moveY(a, 5, 1);
  // Keeps the bare id here and a handle above, so both ways of reaching a tween are tried against
  // two tweens on one object.
  TweenId drop = Tween::moveZ(a, 5, 1).id();
  seconds(0.2);
  EXPECT_TRUE(Tween::stop(world(), drop));
  EXPECT_FALSE(Tween::stop(world(), drop));  // already gone
  seconds(1);
  EXPECT_EQ(a.transform().position().y, 5);
  // Stopped after 0.2 s, so z stays part of the way, while y, driven by the other tween, arrives.
  EXPECT_LT(a.transform().position().z, 5);
  EXPECT_FALSE(keep.running());
  EXPECT_FALSE(keep.stop());

  // A handle to a finished tween never reaches the tween that reuses its slot.
  Tween later = Tween::moveY(b, -1, 1);
  // By now one of these tweens was stopped and the other finished. The old id and the old handle
  // must both report nothing, and stopping through the handle must leave the new tween running.
  EXPECT_FALSE(Tween::isRunning(world(), drop));
  EXPECT_FALSE(keep.stop());
  EXPECT_TRUE(later.running());
  Tween::cancelAll(world());
  EXPECT_EQ(tweens().runningCount(), 0u);
}

namespace {

// Writes into itself on every update: reaching it after its object is freed shows under ASan.
class Marker : public Component {
  WS_COMPONENT(Marker)
 public:
  float value = 0;
};
WS_REGISTER(Marker) {}

}  // namespace

TEST_F(TweenTest, ATweenOfADestroyedObjectStopsSilently) {
  GameObject& g = world().createObject("Doomed", &rig());
  Marker& m = g.addComponent<Marker>();
  // Sits on the parent and not on the doomed object, so its count can still be read after the
  // destroy.
  Probe& p = rig().addComponent<Probe>();
  Tween::movePath(g, {{1, 1, 1}, {5, 5, 5}}, 1).onComplete(p, "Ping");
  // Still waiting for its delay when the object is destroyed at 0.3 s, so tweens that have not
  // begun are covered along with running ones.
  Tween::rotateAround(g, kUp, 90, 1).delay(0.5f);
  // The callback holds a reference into a component of the tweened object, so one call after the
  // destroy would write to freed memory.
  Tween::value(g, 0, 1, 1, [&m](float v) { m.value = v; });
  seconds(0.3);
  EXPECT_GT(m.value, 0);
  world().destroy(g);
  seconds(2);
  EXPECT_EQ(tweens().runningCount(), 0u);
  EXPECT_EQ(p.pings, 0);
  EXPECT_TRUE(log.errors().empty());
  world().destroy(rig());  // the rig goes too; nothing of its tweens is left to run
  seconds(0.2);
}

TEST_F(TweenTest, AnInactiveObjectsTweensKeepRunning) {
  GameObject& g = world().createObject("Hidden", &rig());
  Probe& p = g.addComponent<Probe>();
  Tween::moveLocalX(g, 4, 0.5f).onComplete(p, "Ping");
  // Turns off the parent, so the object is inactive through its parent and not by its own flag.
  // The move and the completion call must both go on.
  rig().setActive(false);
  seconds(0.6);
  EXPECT_EQ(g.transform().localPosition().x, 4);
  EXPECT_EQ(p.pings, 1);
}

TEST_F(TweenTest, CallbacksThatCancelOrStartTweensMidPassAreSafe) {
  GameObject& g = world().createObject("Busy");
  std::vector<GameObject*> others;
  for (int i = 0; i < 200; ++i) others.push_back(&world().createObject("Other"));
  // Declared empty first because the callback captures it by reference and needs it to name the
  // running tween by the third call.
  Tween self;
  int calls = 0;
  self = Tween::value(g, 0, 1, 1, [&](float) {
    if (++calls == 3) {
      for (GameObject* o : others) Tween::moveX(*o, 1, 0.1f);  // the store grows mid-pass
      self.stop();                                             // and this one ends itself
    }
  });
  frames(1);
  // After one frame the value tween is the only one. The third call adds 200 tweens and stops the
  // caller, so the count two frames later is exactly 200 and not 201.
  EXPECT_EQ(tweens().runningCount(), 1u);
  frames(2);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(tweens().runningCount(), 200u);
  EXPECT_EQ(others.front()->transform().position().x, 0);  // made mid-pass: from next frame
  seconds(0.2);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(others.back()->transform().position().x, 1);
  EXPECT_EQ(tweens().runningCount(), 0u);
}

namespace {

// Takes part in volume tweens by implementing the interface: the tween reads its start through the
// getter and writes each step through the setter.
class Speaker : public Component, public VolumeTweenable {
  WS_COMPONENT(Speaker)
 public:
  float volume = 0.8f;
  float tweenVolume() const override { return volume; }
  void setTweenVolume(float v) override { volume = v; }
};
WS_REGISTER(Speaker) {}

class Picture : public Component, public OpacityTweenable {
  WS_COMPONENT(Picture)
 public:
  float alpha = 1;
  float tweenOpacity() const override { return alpha; }
  void setTweenOpacity(float a) override { alpha = a; }
};
WS_REGISTER(Picture) {}

}  // namespace

TEST_F(TweenTest, VolumeAndOpacityDriveTheFirstComponentThatTakesThem) {
  GameObject& g = world().createObject("Panel");
  g.addComponent<Marker>();  // not tweenable: skipped
  Speaker& speaker = g.addComponent<Speaker>();
  Picture& picture = g.addComponent<Picture>();
  // The two tweens run on different clocks. With time scale 0 the volume is half-way from 0.8 to
  // 0.2 after 0.5 s, which is 0.5, while the opacity tween has not used up any of its delay.
  Tween::volume(g, 0.2f, 1).realTime();
  Tween::opacity(g, 0.35f, 1).from(0).delay(0.5f);
  timeScale(0);
  seconds(0.5);
  EXPECT_NEAR(speaker.volume, 0.5f, 0.02f);
  // The start value given by from() must not be applied during the delay, so alpha still holds its
  // own 1.
  EXPECT_EQ(picture.alpha, 1);
  timeScale(1);
  seconds(0.6);
  EXPECT_EQ(speaker.volume, 0.2f);
  EXPECT_NEAR(picture.alpha, 0.035f, 0.02f);  // from 0, a tenth of the way
  seconds(1);
  EXPECT_EQ(picture.alpha, 0.35f);

  GameObject& mute = world().createObject("Mute");
  // With no component to drive, the tween is reported in the log by object name and is gone after
  // a frame instead of running without effect.
  Tween::volume(mute, 0, 0.5f);
  Tween::opacity(mute, 0, 0.5f);
  frames(1);
  EXPECT_TRUE(log.contains("'Mute' has no component that takes a volume tween"));
  EXPECT_TRUE(log.contains("'Mute' has no component that takes an opacity tween"));
  EXPECT_FALSE(Tween::isTweening(mute));

  // Running towards 1 when its component is destroyed. The object lives on, so the tween has to
  // notice that the component itself is gone and end.
  Tween::volume(g, 1, 1);
  seconds(0.3);
  world().destroy(speaker);  // the component goes, the object stays
  seconds(1);
  EXPECT_FALSE(Tween::isTweening(g));
}
