// Delayed calls by name and waiting routines on the scaled and real clocks.
#include <gtest/gtest.h>

#include "harness/Probe.h"
#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::Probe;
using testing_support::WorldFixture;

namespace {

class DelayedCallTest : public WorldFixture {
 protected:
  Probe& probe(const char* name = "P") {
    GameObject& g = world().createObject(name);
    return g.addComponent<Probe>();
  }
};

}  // namespace

TEST_F(DelayedCallTest, RunsAfterItsDelayOnTheScaledClock) {
  Probe& p = probe();
  p.invoke("Ping", 0.5f);
  EXPECT_TRUE(p.isInvoking("Ping"));
  seconds(0.45);
  EXPECT_EQ(p.pings, 0);
  // 0.45 s and then 0.55 s lie on either side of the delay, a few frames clear of it, so frame
  // rounding cannot decide the result.
  seconds(0.1);
  EXPECT_EQ(p.pings, 1);
  EXPECT_FALSE(p.isInvoking("Ping"));
}

TEST_F(DelayedCallTest, CancelAndReArm) {
  Probe& p = probe();
  p.invoke("Ping", 1);
  seconds(0.5);
  p.cancelInvoke("Ping");
  p.invoke("Ping", 1);  // re-armed: due 1 s from now, not from the first call
  // 1.2 s after the first call but only 0.7 s after the second: a first call that had survived the
  // cancel would show up as a ping here.
  seconds(0.7);
  EXPECT_EQ(p.pings, 0);
  seconds(0.4);
  EXPECT_EQ(p.pings, 1);
  p.invoke("Ping", 1);
  p.invoke("PingWith", 1);
  // Without a name it drops every pending call of the component, here both operations.
  p.cancelInvoke();
  seconds(2);
  EXPECT_EQ(p.pings, 1);
}

TEST_F(DelayedCallTest, TimeScaleZeroHoldsThemAndInactiveObjectsStillGetThem) {
  Probe& p = probe();
  p.invoke("Ping", 0.2f);
  timeScale(0);
  seconds(5);
  EXPECT_EQ(p.pings, 0);
  timeScale(1);
  p.gameObject().setActive(false);
  p.setEnabled(false);
  // The delay still had its full 0.2 s to run after the stopped clock, and 0.3 s covers it.
  seconds(0.3);
  EXPECT_EQ(p.pings, 1);  // they belong to the object, not to its active state
  p.invoke("Ping", 0.1f);
  world().destroy(p.gameObject());
  seconds(0.5);  // dies with its object, nothing reaches freed memory
  EXPECT_EQ(world().pendingInvokeCount(), 0u);
}

TEST_F(DelayedCallTest, ACallScheduledDuringThePassWithNoDelayRunsNextFrame) {
  Probe& p = probe();
  // Ping schedules itself again with this delay. With 0 the count must rise by one a frame; if a
  // call added during the pass ran in that same pass, the pass would not end.
  p.rearmDelay = 0;
  p.invoke("Ping", 0);
  frames(1);
  EXPECT_EQ(p.pings, 1);
  frames(1);
  EXPECT_EQ(p.pings, 2);
  frames(3);
  EXPECT_EQ(p.pings, 5);
}

TEST_F(DelayedCallTest, AnUnknownOperationIsAnErrorNotACrash) {
  Probe& p = probe();
  p.invoke("NoSuchOp", 0.1f);
  // An unknown name is refused when it is scheduled, not when it falls due, so nothing is left
  // pending.
  EXPECT_FALSE(p.isInvoking("NoSuchOp"));
  EXPECT_TRUE(log.contains("no operation 'NoSuchOp'"));
  EXPECT_FALSE(p.call("NoSuchOp"));
  EXPECT_TRUE(p.call("PingWith", 7));
  EXPECT_EQ(p.intArg, 7);
}

namespace {

// Records in steps how far each routine has come, so a test can read the order in which different
// kinds of wait ended.
class Waiter : public Component {
  WS_COMPONENT(Waiter)
 public:
  std::vector<std::string> steps;
  bool gate = false;
  Routine scaled() {
    steps.push_back("begin");
    co_await WaitSeconds{1.0f};
    steps.push_back("after 1s");
    co_await NextFrame{};
    steps.push_back("next frame");
  }
  Routine real() {
    co_await WaitRealSeconds{0.5f};
    steps.push_back("real");
  }
  Routine gated() {
    // The condition reads gate through this each time it is asked, so a test can open it long
    // after the routine began to wait.
    co_await WaitUntil{[this] { return gate; }};
    steps.push_back("gate");
  }
};

WS_REGISTER(Waiter) {}

}  // namespace

TEST_F(DelayedCallTest, RoutinesWaitOnScaledRealAndConditionSideBySide) {
  GameObject& g = world().createObject("W");
  auto& w = g.addComponent<Waiter>();
  w.startRoutine(w.scaled());
  w.startRoutine(w.real());
  w.startRoutine(w.gated());
  EXPECT_EQ(w.steps, std::vector<std::string>{"begin"});  // runs at once up to its first wait
  // With the scaled clock stopped, 0.6 s of real time ends the 0.5 s real wait alone; the scaled
  // wait has not moved.
  timeScale(0);
  seconds(0.6);
  EXPECT_EQ(w.steps, (std::vector<std::string>{"begin", "real"}));  // real time goes on
  timeScale(1);
  while (w.steps.size() < 3 && world().time().time < 2) frames(1);
  EXPECT_EQ(w.steps.back(), "after 1s");
  // A wait ends on a frame boundary, so the tolerance is a frame and a half. The limit of 2 s in
  // the loop above makes a wait that never ends a failure instead of a hang.
  EXPECT_NEAR(world().time().time, 1.0, 1.5 / 60);
  frames(1);
  EXPECT_EQ(w.steps.back(), "next frame");
  w.gate = true;
  frames(1);
  EXPECT_EQ(w.steps.back(), "gate");
}

TEST_F(DelayedCallTest, DeactivatingStopsRoutinesButDisablingDoesNot) {
  GameObject& g = world().createObject("W");
  auto& w = g.addComponent<Waiter>();
  w.startRoutine(w.scaled());
  w.setEnabled(false);
  // Enough for the 1 s wait and for the extra frame after it, all with the component disabled.
  seconds(1.2);
  EXPECT_EQ(w.steps.back(), "next frame");
  w.startRoutine(w.gated());
  g.setActive(false);
  // The gate opens while the object is inactive and the object then comes back. A routine that was
  // only suspended would now go on and add its step; a count of 0 shows it was dropped for good.
  w.gate = true;
  g.setActive(true);
  frames(3);
  EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), "gate"), 0);
}
