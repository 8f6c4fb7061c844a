// Creation, enable, start, disable and destruction across scene loads.
#include <gtest/gtest.h>

#include <algorithm>

#include "harness/Probe.h"
#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::journal;
using testing_support::Probe;
using testing_support::WorldFixture;

namespace {

// Reports the first match only, so an entry recorded twice gives its earliest position. -1 means
// never recorded, which is why the tests ask for presence with >= 0 and for absence with == -1.
int indexOf(const std::string& entry) {
  auto& j = journal();
  auto it = std::find(j.begin(), j.end(), entry);
  return it == j.end() ? -1 : static_cast<int>(it - j.begin());
}

class LifecycleTest : public WorldFixture {
 protected:
  // The base set-up has to run before the clear, so that anything recorded while the world is made
  // is dropped too and each test reads only its own entries.
  void SetUp() override {
    WorldFixture::SetUp();
    journal().clear();
  }
};

}  // namespace

TEST_F(LifecycleTest, EveryObjectOfASceneIsCreatedBeforeAnyStarts) {
  ASSERT_TRUE(world().loadSceneNow("First"));
  frames(1);
  // The start values let one scan find the last create and the first start. With no start
  // recorded, firstStart would stay at 1 << 30 and the comparison would hold by itself, so the
  // check on Crate1/Lid:start below also shows that starts took place.
  int lastCreate = -1, firstStart = 1 << 30;
  for (int i = 0; i < static_cast<int>(journal().size()); ++i) {
    const std::string& e = journal()[static_cast<size_t>(i)];
    if (e.ends_with(":create")) lastCreate = i;
    if (e.ends_with(":start")) firstStart = std::min(firstStart, i);
  }
  EXPECT_LT(lastCreate, firstStart);
  EXPECT_LT(indexOf("A:create"), indexOf("A:enable"));
  EXPECT_LT(indexOf("A:enable"), indexOf("A:start"));
  EXPECT_GE(indexOf("Crate1/Lid:start"), 0);
}

TEST_F(LifecycleTest, ReferencesResolveWithinTheFileAndTemplateInstances) {
  ASSERT_TRUE(world().loadSceneNow("First"));
  auto* a = object("A").getComponent<Probe>();
  ASSERT_TRUE(a->other);
  EXPECT_EQ(a->other->path(), "B/Child");
  auto* crate = object("Crate1").getComponent<Probe>();
  ASSERT_TRUE(crate->other);  // the template's own reference survives the instance's new name
  EXPECT_EQ(crate->other->path(), "Crate1/Lid");
  EXPECT_EQ(object("Crate1").transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(object("Crate1/Lid").getComponent<Probe>()->label, "Crate1/Lid");  // "set" override
}

TEST_F(LifecycleTest, LoadingAnotherSceneDestroysTheOldOneButKeepsPersistentObjects) {
  ASSERT_TRUE(world().loadSceneNow("First"));
  frames(1);
  int loads = 0, loadedIndex = -1;
  // The lambda holds references to loads and loadedIndex, so it is valid only while this test body
  // runs.
  world().sceneLoaded.subscribe([&](int index, LoadMode) {
    ++loads;
    loadedIndex = index;
  });
  // Drops the entries of the first load, so the positions below describe the switch alone.
  journal().clear();
  auto op = world().loadScene("Second");
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->done);
  frames(1);  // takes effect at the end of the frame
  EXPECT_TRUE(op->done);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(loadedIndex, 1);
  EXPECT_EQ(world().activeSceneName(), "Second");
  EXPECT_EQ(world().find("A"), nullptr);
  EXPECT_NE(world().find("Keeper"), nullptr);
  EXPECT_NE(world().find("C"), nullptr);
  // The old scene is taken down before the new one is built: A is disabled, then destroyed, and
  // only then is C created.
  EXPECT_LT(indexOf("A:disable"), indexOf("A:destroy"));
  EXPECT_LT(indexOf("A:destroy"), indexOf("C:create"));
  EXPECT_EQ(indexOf("Keeper:destroy"), -1);
  EXPECT_EQ(indexOf("Sleeper:create"), -1);  // inactive objects are created when first active
  // No frame runs before the next check, so the creation hook has to fire inside setActive itself.
  object("Sleeper").setActive(true);
  EXPECT_GE(indexOf("Sleeper:create"), 0);
}

TEST_F(LifecycleTest, AScenePastTheBuildListOrWithBadDataChangesNothing) {
  ASSERT_TRUE(world().loadSceneNow("First"));
  // A name or index outside the build list is refused at once with a null operation. A listed
  // scene with bad data, as below, still yields an operation, whose failed flag is read after the
  // frame that tries the load.
  EXPECT_EQ(world().loadScene("Nowhere"), nullptr);
  EXPECT_EQ(world().loadScene(99), nullptr);
  EXPECT_TRUE(log.contains("'Nowhere' is not in the build list"));
  auto broken = world().loadScene("Broken");
  frames(1);
  EXPECT_TRUE(broken->failed);
  auto missing = world().loadScene("NoFile");
  frames(1);
  EXPECT_TRUE(missing->failed);
  EXPECT_NE(world().lastLoadError().find("no such file"), std::string::npos) << world().lastLoadError();
  // The immediate load reports failure through its result and replaces the "no such file" text of
  // the load before it.
  EXPECT_FALSE(world().loadSceneNow("Nowhere"));
  EXPECT_NE(world().lastLoadError().find("build list"), std::string::npos) << world().lastLoadError();
  // After five refused or failed loads the first scene is still active and its objects are still
  // there.
  EXPECT_EQ(world().activeSceneName(), "First");
  EXPECT_NE(world().find("A"), nullptr);
}

TEST_F(LifecycleTest, BackgroundLoadTakesEffectAtTheEndOfALaterFrame) {
  ASSERT_TRUE(world().loadSceneNow("First"));
  // The last argument asks for a background load. A plain load is done after one frame; this one
  // leaves A standing through the first frame and swaps the scenes in the second.
  auto op = world().loadScene("Second", LoadMode::Single, true);
  frames(1);
  EXPECT_FALSE(op->done);
  EXPECT_NE(world().find("A"), nullptr);
  frames(1);
  EXPECT_TRUE(op->done);
  EXPECT_EQ(world().find("A"), nullptr);
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameAndClearsReferences) {
  GameObject& g = world().createObject("Doomed");
  auto& p = g.addComponent<Probe>();
  // Journal entries start with the probe's label, not the object's name: this object is called
  // Doomed, yet its entry is D:destroy.
  p.label = "D";
  Ref<Probe> ref(&p);
  Ref<GameObject> objRef(&g);
  world().destroy(g);
  EXPECT_TRUE(ref);  // still there until the frame ends
  // After this frame g and p refer to destroyed objects, so only the two Refs may be used. Both go
  // empty although just the object was passed to destroy.
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
  EXPECT_GE(indexOf("D:destroy"), 0);
}

TEST_F(LifecycleTest, DisablingAComponentOrDeactivatingStopsItsHooks) {
  GameObject& parent = world().createObject("P");
  GameObject& child = world().createObject("C", &parent);
  auto& p = child.addComponent<Probe>();
  p.label = "C";
  // Lets the probe start now, so that a C:start after the later clear could only be a second one.
  frames(1);
  // The child's own flag stays true; only its state within the hierarchy follows the parent, and
  // that is what disables the probe.
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(p.isActiveAndEnabled());
  EXPECT_GE(indexOf("C:disable"), 0);
  parent.setActive(true);
  EXPECT_TRUE(p.isActiveAndEnabled());
  journal().clear();
  p.setEnabled(false);
  // Comparing the whole journal also catches a doubled or stray entry. No frame runs in between,
  // so setEnabled calls the hook directly.
  EXPECT_EQ(journal(), std::vector<std::string>{"C:disable"});
  p.setEnabled(true);
  EXPECT_EQ(journal().back(), "C:enable");
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "C:start"), 0);  // start runs once
}

TEST_F(LifecycleTest, TemplatesAndResourcesInstantiateAtARequestedPose) {
  GameObject* crate = world().instantiate("crate", {5, 0, 0}, fromEuler(0, 90, 0));
  ASSERT_NE(crate, nullptr);
  EXPECT_NEAR(crate->transform().position().x, 5, 1e-5);
  Vec3 lidWorld = crate->transform().find("Lid")->position();
  // A turn about y leaves heights alone, so with the crate at y 0 the lid stays at 1 whatever the
  // yaw.
  EXPECT_NEAR(lidWorld.y, 1, 1e-5);
  // Compares addresses: the reference must lead to the lid of this very instance, not to another
  // object of the same name.
  EXPECT_EQ(crate->getComponent<Probe>()->other.get(), &crate->transform().find("Lid")->gameObject());
  GameObject* marker = world().instantiateResource("Marker");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->tag(), "Respawn");
  EXPECT_EQ(world().instantiate("nope", {}, kIdentity), nullptr);
  EXPECT_EQ(world().instantiate("loop", {}, kIdentity), nullptr);  // a template that includes itself
  EXPECT_TRUE(log.contains("templates/nope.json"));
}
