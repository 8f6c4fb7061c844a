/*
 * Turns clip events into records that tests can compare, and builds the object tree those events
 * play on. The operations are registered under the names that controller JSON uses, and they all
 * end in note, which appends to three lists in step, so one index describes one event in each. A
 * rig is put together in a fixed order: parts, listener, animator, controller.
 */
#include "AnimTestSupport.h"

#include <sstream>

#include "engine/anim/AnimLoader.h"

namespace testing_support {

void AnimListener::Amount(float f) {
  std::ostringstream s;
  s << "Amount(" << f << ")";
  note(s.str());
}

void AnimListener::StopAnimator() {
  note("StopAnimator()");
  gameObject().getComponent<eng::Animator>()->setEnabled(false);
}

void AnimListener::note(const std::string& what) {
  heard.push_back(what);
  at.push_back(time().time);
  auto* a = gameObject().getComponent<eng::Animator>();
  fading.push_back(a && a->isInTransition());
}

WS_REGISTER(AnimListener) {
  t.op("Mark", &AnimListener::Mark)
      .op("Count", &AnimListener::Count)
      .op("Amount", &AnimListener::Amount)
      .op("Ping", &AnimListener::Ping)
      .op("StopAnimator", &AnimListener::StopAnimator);
}

void AnimFixture::SetUp() {
  eng::WorldOptions o = defaultOptions();
  o.contentDir = WS_TEST_DATA_DIR;
  makeWorld(o);
}

std::shared_ptr<const eng::AnimController> AnimFixture::controller(const std::string& json) {
  return eng::AnimLoader::parseController(nlohmann::json::parse(json), "inline",
                                          world().contentDir());
}

eng::Animator& AnimFixture::rig(const std::string& controllerJson,
                                std::initializer_list<const char*> parts) {
  eng::GameObject& root = world().createObject("Rig");
  for (const char* path : parts) {
    eng::Transform* parent = &root.transform();
    std::string rest = path;
    // Walks the path one name at a time and reuses parts that exist, so "Body/Leg" after
    // "Body/Arm" adds only Leg. The step expression reads the slash found in the body.
    for (size_t slash; !rest.empty(); rest = slash == std::string::npos ? "" : rest.substr(slash + 1)) {
      slash = rest.find('/');
      std::string name = rest.substr(0, slash);
      eng::Transform* t = parent->find(name);
      parent = t ? t : &world().createObject(name, &parent->gameObject()).transform();
    }
  }
  root.addComponent<AnimListener>();
  auto& a = root.addComponent<eng::Animator>();
  // Bound last, because binding takes the rest pose from the parts.
  EXPECT_TRUE(a.setController(controller(controllerJson)));
  return a;
}

}  // namespace testing_support
