#pragma once
// Shared pieces of the animation tests: a listener that records the clip events it receives
// (with the scaled time and whether its animator was cross-fading), and a fixture that builds an
// animated rig in code from inline controller JSON. The fixture's content folder is tests/data,
// so "anim/..." paths name the files under tests/data/anim/.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimController.h"
#include "engine/anim/Animator.h"
#include "harness/WorldFixture.h"

namespace testing_support {

class AnimListener : public eng::Component {
  WS_COMPONENT(AnimListener)
 public:
  std::vector<std::string> heard;  // "Mark(start)", "Count(2)", "Amount(2.5)", "Ping()"
  std::vector<double> at;          // scaled time of each
  std::vector<bool> fading;        // the object's animator was in a cross-fade

  void Mark(const std::string& s) { note("Mark(" + s + ")"); }
  void Count(int n) { note("Count(" + std::to_string(n) + ")"); }
  void Amount(float f);
  void Ping() { note("Ping()"); }
  void StopAnimator();  // disables the animator of this object

 private:
  void note(const std::string& what);
};

class AnimFixture : public WorldFixture {
 protected:
  void SetUp() override;

  std::shared_ptr<const eng::AnimController> controller(const std::string& json);
  // An object "Rig" with children at the given part paths, an AnimListener and an Animator
  // playing the inline controller.
  eng::Animator& rig(const std::string& controllerJson,
                     std::initializer_list<const char*> parts = {"Arm"});
  eng::GameObject& rigObject() { return object("Rig"); }
  AnimListener& listener() { return *rigObject().getComponent<AnimListener>(); }
  eng::Transform& part(const std::string& path) { return *rigObject().transform().find(path); }
};

}  // namespace testing_support
