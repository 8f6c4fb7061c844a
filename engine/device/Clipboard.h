#pragma once
// The system clipboard (text). With a window it is the desktop's own clipboard through SDL;
// without one (headless runs, tests) the text is kept in memory, so copying still works and
// can be read back.
#include <string>

namespace eng {

class Clipboard {
 public:
  static void setText(const std::string& text);
  static std::string text();
  static void reset();  // empties the in-memory clipboard (tests)
};

}  // namespace eng
