/*
 * Edits the per-layer bit masks that decide which layers collide.
 */
#include "engine/physics/LayerMatrix.h"

#include "engine/core/Log.h"

namespace eng {

void LayerMatrix::setIgnore(int a, int b, bool ignore) {
  if (!valid(a) || !valid(b)) {
    Log::errorf("layer collision: layers must lie in 0..31, got ", a, " and ", b);
    return;
  }
  // Both masks change to stay symmetric: ignoring 8 and 9 clears bit 9 in mask 8 and bit 8 in mask
  // 9.
  auto set = [ignore](std::uint32_t& mask, int bit) {
    if (ignore)
      mask &= ~(1u << bit);
    else
      mask |= 1u << bit;
  };
  set(masks_[static_cast<size_t>(a)], b);
  set(masks_[static_cast<size_t>(b)], a);
}

}  // namespace eng
