#pragma once
// A component told when a pointer goes down on its element (or on a child element that takes
// no press itself). That element then owns the pointer until it goes up.
// Only enabled components of active objects are told.
#include "engine/ui/PointerEventData.h"

namespace eng {

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEventData& data) = 0;
};

}  // namespace eng
