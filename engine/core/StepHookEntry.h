#pragma once
// The world's lists of the components whose type overrides a per-step hook, and the calls that
// walk them. An entry holds whether its component is live now (enabled, started, not being
// destroyed), so a pass reads only the list; and each registered type walks a run of its own
// entries with its hook called by name, not through the vtable, so a run of components whose
// hook is empty costs a look at the list and nothing more.
#include <cstddef>
#include <vector>

namespace eng {

class Component;

enum StepHook { kPhysicsStepHook, kFrameHook, kLateFrameHook, kStepHookCount };

struct StepHookEntry;
using StepHookList = std::vector<StepHookEntry>;
// Calls the hook of the entry at `first` and of the entries after it that share this run
// function, up to `end`; returns where it stopped.
using StepHookRun = size_t (*)(const StepHookList& list, size_t first, size_t end);

struct StepHookEntry {
  Component* component = nullptr;  // null once removed
  StepHookRun run = nullptr;
  bool live = false;
};

namespace detail {

// A type's own hook, called by name.
template <typename T, int Hook>
void callStepHook(Component& c) {
  T& self = static_cast<T&>(c);
  if constexpr (Hook == kPhysicsStepHook)
    self.T::onPhysicsStep();
  else if constexpr (Hook == kFrameHook)
    self.T::onFrame();
  else
    self.T::onLateFrame();
}

// A hook may add components (the list grows and may move) or end others: each entry is read
// from the list anew, and the pass stops at the list's end should it ever shrink.
template <void (*Call)(Component&)>
size_t runStepHooks(const StepHookList& list, size_t first, size_t end) {
  size_t i = first;
  do {
    const StepHookEntry e = list[i];
    if (e.live) Call(*e.component);
    ++i;
  } while (i < end && i < list.size() && list[i].run == &runStepHooks<Call>);
  return i;
}

template <typename T, int Hook>
constexpr StepHookRun stepHookRun() {
  return &runStepHooks<&callStepHook<T, Hook>>;
}

}  // namespace detail
}  // namespace eng
