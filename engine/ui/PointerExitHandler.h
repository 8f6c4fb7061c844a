#pragma once
// A component told when a pointer leaves its element and its children, or a finger over it
// lifts.
// Only enabled components of active objects are told.
#include "engine/ui/PointerEventData.h"

namespace eng {

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(PointerEventData& data) = 0;
};

}  // namespace eng
