#pragma once
// A component told when the pointer that pressed its element first moves past the drag
// threshold.
// Only enabled components of active objects are told.
#include "engine/ui/PointerEventData.h"

namespace eng {

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(PointerEventData& data) = 0;
};

}  // namespace eng
