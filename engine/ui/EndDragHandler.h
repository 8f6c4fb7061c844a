#pragma once
// A component told when the pointer dragging its element goes up.
// Only enabled components of active objects are told.
#include "engine/ui/PointerEventData.h"

namespace eng {

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(PointerEventData& data) = 0;
};

}  // namespace eng
