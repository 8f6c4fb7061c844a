#pragma once
// A component told when a pointer comes over its element or one of its children.
// Only enabled components of active objects are told.
#include "engine/ui/PointerEventData.h"

namespace eng {

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(PointerEventData& data) = 0;
};

}  // namespace eng
