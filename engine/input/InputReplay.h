#pragma once
// The events of a recording, handed back frame by frame.
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

class InputReplay {
 public:
  // False (with the file and line in `error`) when the file cannot be read or a line is bad.
  bool load(const std::string& path, std::string& error);
  // Events of every frame up to `frame` not handed out yet, in file order.
  std::vector<InputEvent> take(long long frame);
  bool finished() const { return next_ >= events_.size(); }
  size_t size() const { return events_.size(); }

 private:
  std::vector<InputEvent> events_;
  size_t next_ = 0;
};

}  // namespace eng
