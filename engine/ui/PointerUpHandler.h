#pragma once
// A component told when the pointer that pressed its element goes up, wherever it is by then.
// Only enabled components of active objects are told.
#include "engine/ui/PointerEventData.h"

namespace eng {

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEventData& data) = 0;
};

}  // namespace eng
