#pragma once
// A component told of every move of the pointer dragging its element, even outside it.
// Only enabled components of active objects are told.
#include "engine/ui/PointerEventData.h"

namespace eng {

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(PointerEventData& data) = 0;
};

}  // namespace eng
