#pragma once
// A component told when a pointer went down and up on its element (and did not become a drag
// of another element in between).
// Only enabled components of active objects are told.
#include "engine/ui/PointerEventData.h"

namespace eng {

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(PointerEventData& data) = 0;
};

}  // namespace eng
