/*
 * Tracks the living pose providers of the whole process in one list: constructors add the object
 * and the destructor takes it out.
 */
#include "engine/render/PoseSmoothing.h"

#include <algorithm>

namespace eng {
namespace {

// Built on first use, so a provider constructed during static initialization finds it ready.
std::vector<InterpolatedPoseProvider*>& providers() {
  static std::vector<InterpolatedPoseProvider*> list;
  return list;
}

}  // namespace

InterpolatedPoseProvider::InterpolatedPoseProvider() { providers().push_back(this); }

// A copy is another object and needs its own entry.
InterpolatedPoseProvider::InterpolatedPoseProvider(const InterpolatedPoseProvider&) {
  providers().push_back(this);
}

InterpolatedPoseProvider::~InterpolatedPoseProvider() {
  auto& list = providers();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<InterpolatedPoseProvider*>& InterpolatedPoseProvider::live() { return providers(); }

}  // namespace eng
