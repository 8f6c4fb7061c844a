// The per-step hooks reach exactly the components whose type overrides them, in creation order
// whatever mix of hooks the types have, through destruction (and the world compacting its
// lists) and components added while a pass runs.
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

}  // namespace
