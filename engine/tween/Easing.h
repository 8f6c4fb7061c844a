#pragma once
// Easing curves for tweens, by enum or by name. Penner's formulas plus the "spring" curve of
// common tween libraries. Every curve maps 0 to exactly 0 and 1 to exactly 1; back and spring
// overshoot in between.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace eng {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  Spring,
};

class Easing {
 public:
  static constexpr int kCount = static_cast<int>(Ease::Spring) + 1;

  // t is clamped to [0, 1].
  static float evaluate(Ease ease, float t);
  // "linear", "spring", "easeOutBack", "ease-out-back", "EaseOutBack", "outBack", "out_back"...
  // Case, '-', '_' and a leading "ease" do not matter. Empty when the name is unknown.
  static std::optional<Ease> fromName(std::string_view name);
  // The camelCase name ("easeOutBack", "linear", "spring").
  static const char* name(Ease ease);
  // Every known name, for error messages: "linear, easeInSine, ...".
  static std::string knownNames();
};

// A scene field naming an easing: "easeOutBack", "ease-out-back", "linear", ...
template <>
struct FieldCodec<Ease> {
  static void read(const nlohmann::json& j, Ease& out, FieldContext& ctx);
};

}  // namespace eng
