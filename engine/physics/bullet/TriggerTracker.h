#pragma once
// Trigger overlaps from one step to the next. Each step the trigger pass adds this step's
// overlapping collider pairs (by collider id); finish() compares them with the last step's and
// lists the exits and enters. A pair counts once however many contacts or sweeps report it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class TriggerTracker {
 public:
  struct Event {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    bool enter = true;
  };

  void begin() { current_.clear(); }
  void add(std::uint32_t a, std::uint32_t b);
  // Exits first (a sensor leaving one ground and touching the next keeps its ground state),
  // then enters, each in id order so runs repeat exactly.
  const std::vector<Event>& finish();
  // The collider was disabled or its object deactivated: its overlaps end without an exit.
  void forget(std::uint32_t id);
  std::size_t overlapCount() const { return previous_.size(); }

 private:
  static std::uint64_t key(std::uint32_t a, std::uint32_t b);
  static Event event(std::uint64_t key, bool enter);

  std::vector<std::uint64_t> current_;
  std::vector<std::uint64_t> previous_;
  std::vector<Event> events_;
};

}  // namespace eng
