// The per-step hooks reach exactly the components whose type overrides them, in creation order
// whatever mix of hooks the types have, through destruction (and the world compacting its
// lists), components added while a pass runs, and components an earlier hook of the same pass
// switches off or on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/WorldFixture.h"

namespace {

std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}

class FrameOnly : public eng::Component {
  WS_COMPONENT(FrameOnly)
 public:
  void onFrame() override { calls().push_back(gameObject().name() + ":frame"); }
};
WS_REGISTER(FrameOnly) {}

class StepAndLate : public eng::Component {
  WS_COMPONENT(StepAndLate)
 public:
  void onPhysicsStep() override { calls().push_back(gameObject().name() + ":step"); }
  void onLateFrame() override { calls().push_back(gameObject().name() + ":late"); }
};
WS_REGISTER(StepAndLate) {}

// A subtype overriding nothing itself still gets what its base overrides.
class StepAndLateChild : public StepAndLate {
  WS_COMPONENT(StepAndLateChild)
};
WS_REGISTER(StepAndLateChild) {}

class NoHooks : public eng::Component {
  WS_COMPONENT(NoHooks)
};
WS_REGISTER(NoHooks) {}

// Adds a FrameOnly to a new object from its own frame hook, once.
class Spawner : public eng::Component {
  WS_COMPONENT(Spawner)
 public:
  void onFrame() override {
    calls().push_back("Spawner:frame");
    if (spawned) return;
    spawned = true;
    world().createObject("Spawned").addComponent<FrameOnly>();
  }
  bool spawned = false;
};
WS_REGISTER(Spawner) {}

// A subclass that does not register itself: its own override is the one called.
class FrameOnlyVariant : public FrameOnly {
 public:
  void onFrame() override { calls().push_back(gameObject().name() + ":variant frame"); }
};

// From its frame hook, does one thing to another component, once.
enum class Act { Disable, Enable, Destroy, DeactivateObject, SpawnMany };
class Actor : public eng::Component {
  WS_COMPONENT(Actor)
 public:
  Act act = Act::Disable;
  eng::Component* target = nullptr;
  bool done = false;
  void onFrame() override {
    calls().push_back(gameObject().name() + ":frame");
    if (done) return;
    done = true;
    switch (act) {
      case Act::Disable: target->setEnabled(false); break;
      case Act::Enable: target->setEnabled(true); break;
      case Act::Destroy: world().destroy(*target); break;
      case Act::DeactivateObject: target->gameObject().setActive(false); break;
      case Act::SpawnMany:  // enough of its own type to move the list in memory
        for (int i = 0; i < 200; ++i) world().createObject("Spawned").addComponent<Actor>().done = true;
        break;
    }
  }
};
WS_REGISTER(Actor) {}

class StepHookTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    calls().clear();
  }
  // One frame of exactly one physics step.
  std::vector<std::string> frame() {
    calls().clear();
    world().frame(eng::Time::kPhysicsStep);
    return calls();
  }
};

TEST_F(StepHookTest, EachHookReachesItsOverridersInCreationOrder) {
  world().createObject("A").addComponent<StepAndLate>();
  world().createObject("B").addComponent<NoHooks>();
  world().createObject("C").addComponent<FrameOnly>();
  world().createObject("D").addComponent<StepAndLateChild>();
  world().createObject("E").addComponent<FrameOnly>();
  world().frame(0);  // starts them
  EXPECT_EQ(frame(), (std::vector<std::string>{"A:step", "D:step", "C:frame", "E:frame", "A:late", "D:late"}));
}

TEST_F(StepHookTest, DestroyedOnesDropOutAndTheRestKeepTheirOrderAfterTheListsCompact) {
  std::vector<eng::GameObject*> crowd;
  for (int i = 0; i < 600; ++i) {
    eng::GameObject& g = world().createObject("N" + std::to_string(i));
    if (i % 2) g.addComponent<FrameOnly>();
    else g.addComponent<StepAndLate>();
    crowd.push_back(&g);
  }
  world().frame(0);
  // All but the last four go: far more than the world lets stand as holes in its lists.
  for (size_t i = 0; i + 4 < crowd.size(); ++i) world().destroy(*crowd[i]);
  world().frame(0);
  world().createObject("Late").addComponent<FrameOnly>();
  world().frame(0);
  EXPECT_EQ(frame(), (std::vector<std::string>{"N596:step", "N598:step", "N597:frame", "N599:frame",
                                                "Late:frame", "N596:late", "N598:late"}));
}

TEST_F(StepHookTest, AComponentAddedDuringAPassJoinsFromTheNextFrame) {
  world().createObject("Spawner").addComponent<Spawner>();
  // It starts, and spawns, in this frame.
  EXPECT_EQ(frame(), (std::vector<std::string>{"Spawner:frame"}));
  EXPECT_EQ(frame(), (std::vector<std::string>{"Spawner:frame", "Spawned:frame"}));
}

TEST_F(StepHookTest, ASubclassThatDoesNotRegisterItselfIsCalledThroughItsOwnOverride) {
  world().createObject("Plain").addComponent<FrameOnly>();
  world().createObject("Variant").addComponent<FrameOnlyVariant>();
  world().createObject("Plain2").addComponent<FrameOnly>();
  world().frame(0);
  EXPECT_EQ(frame(), (std::vector<std::string>{"Plain:frame", "Variant:variant frame", "Plain2:frame"}));
}

// What an earlier hook of a pass does to a later component counts in that same pass, whether
// the later one is of the actor's own type (one run of the list) or of another.
TEST_F(StepHookTest, AnEarlierHookOfThePassSwitchingALaterComponentCountsAtOnce) {
  struct Case {
    Act act;
    bool sameType;
    bool targetStartsEnabled;
    std::vector<std::string> first, second;  // the two frames' calls
  };
  const std::vector<Case> cases = {
      {Act::Disable, false, true, {"A:frame"}, {"A:frame"}},
      {Act::Disable, true, true, {"A:frame"}, {"A:frame"}},
      {Act::Destroy, false, true, {"A:frame"}, {"A:frame"}},
      {Act::Destroy, true, true, {"A:frame"}, {"A:frame"}},
      {Act::DeactivateObject, false, true, {"A:frame"}, {"A:frame"}},
      {Act::DeactivateObject, true, true, {"A:frame"}, {"A:frame"}},
      // Enabled again after it had started: it runs in the same pass.
      {Act::Enable, false, false, {"A:frame", "B:frame"}, {"A:frame", "B:frame"}},
      {Act::Enable, true, false, {"A:frame", "B:frame"}, {"A:frame", "B:frame"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "act " << static_cast<int>(c.act) << (c.sameType ? " same type" : " other type"));
    makeWorld(defaultOptions());
    auto& actor = world().createObject("A").addComponent<Actor>();
    actor.done = true;  // until the case is set
    eng::GameObject& b = world().createObject("B");
    eng::Component* target = nullptr;
    if (c.sameType) {
      auto& other = b.addComponent<Actor>();
      other.done = true;  // acts on nothing itself
      target = &other;
    } else {
      target = &b.addComponent<FrameOnly>();
    }
    world().frame(0);  // both start
    if (!c.targetStartsEnabled) {
      target->setEnabled(false);
      EXPECT_EQ(frame(), (std::vector<std::string>{"A:frame"}));
    }
    actor.act = c.act;
    actor.target = target;
    actor.done = false;
    EXPECT_EQ(frame(), c.first);
    EXPECT_EQ(frame(), c.second);
  }
}

TEST_F(StepHookTest, AHookAddingManyOfItsOwnTypeLeavesThemToTheNextPass) {
  auto& actor = world().createObject("A").addComponent<Actor>();
  actor.act = Act::SpawnMany;
  world().createObject("B").addComponent<Actor>().done = true;
  world().frame(0);  // starts A and B; A spawns in its first frame
  EXPECT_EQ(calls(), (std::vector<std::string>{"A:frame", "B:frame"}));
  std::vector<std::string> next = frame();
  ASSERT_EQ(next.size(), 202u);
  EXPECT_EQ(next[0], "A:frame");
  EXPECT_EQ(next[1], "B:frame");
  EXPECT_EQ(next[201], "Spawned:frame");
}

}  // namespace
