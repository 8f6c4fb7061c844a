#pragma once
// Which of the 32 layers touch which: every pair collides until told to ignore each other.
// Symmetric; read at every step, so a switch takes effect at the next one.
#include <array>
#include <cstddef>
#include <cstdint>

namespace eng {

class LayerMatrix {
 public:
  static constexpr int kLayers = 32;

  LayerMatrix() { masks_.fill(~0u); }
  // Layers outside 0..31 are refused with a logged error.
  void setIgnore(int a, int b, bool ignore);
  bool ignores(int a, int b) const { return !collides(a, b); }
  bool collides(int a, int b) const {
    return valid(a) && valid(b) && ((masks_[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
  }
  std::uint32_t maskOf(int layer) const {
    return valid(layer) ? masks_[static_cast<std::size_t>(layer)] : 0;
  }

 private:
  static bool valid(int layer) { return layer >= 0 && layer < kLayers; }
  std::array<std::uint32_t, kLayers> masks_;
};

}  // namespace eng
