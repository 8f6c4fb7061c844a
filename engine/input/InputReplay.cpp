/*
 * Reads a whole recording into memory, then deals it out through a cursor that only moves forward,
 * so each loaded event is handed out at most once.
 */
#include "engine/input/InputReplay.h"

#include <fstream>

namespace eng {

bool InputReplay::load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read '" + path + "'";
    return false;
  }
  events_.clear();
  next_ = 0;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::string why;
    auto e = InputEvent::fromLine(line, why);
    if (!e) {
      error = path + ":" + std::to_string(number) + ": " + why;
      return false;
    }
    // take() stops at the first later frame, so order must hold: after frame 7, another 7 is
    // accepted but 5 is refused.
    if (!events_.empty() && e->frame < events_.back().frame) {
      error = path + ":" + std::to_string(number) + ": frame numbers go backwards";
      return false;
    }
    events_.push_back(*e);
  }
  return true;
}

std::vector<InputEvent> InputReplay::take(long long frame) {
  std::vector<InputEvent> out;
  while (next_ < events_.size() && events_[next_].frame <= frame) out.push_back(events_[next_++]);
  return out;
}

}  // namespace eng
