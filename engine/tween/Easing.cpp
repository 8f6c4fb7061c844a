/*
 * Computes eased progress and converts between curve names and enum values. evaluate() answers
 * both ends itself and passes only values strictly between 0 and 1 to the formulas, so they need
 * not be exact at the ends. Name lookup compares canonical forms on both sides, and the scene
 * field reader goes through that same lookup.
 */
#include "engine/tween/Easing.h"

#include <cctype>
#include <cmath>

namespace eng {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kBack = 1.70158;         // Penner's overshoot
constexpr double kBackInOut = kBack * 1.525;

double inOutExpo(double t) {
  // Both halves meet at 0.5 when t is 0.5. At t = 0 the first half would give 2^-10 / 2, about
  // 0.0005, which is why the ends are pinned.
  return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, -20 * t + 10)) / 2;
}

double inOutBack(double t) {
  if (t < 0.5) return (std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2;
  return (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
}

double spring(double t) {
  // The fractional power is NaN for a negative base, so t must not exceed 1.
  return (std::sin(t * kPiD * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) *
         (1 + 1.2 * (1 - t));
}

// Only called with t strictly inside (0, 1): the endpoints are pinned by the caller.
double curve(Ease e, double t) {
  double u = 1 - t;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPiD / 2);
    case Ease::OutSine: return std::sin(t * kPiD / 2);
    case Ease::InOutSine: return -(std::cos(kPiD * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - u * u;
    case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - u * u * u;
    case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Ease::InExpo: return std::pow(2.0, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0, -10 * t);
    case Ease::InOutExpo: return inOutExpo(t);
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
    case Ease::InOutBack: return inOutBack(t);
    case Ease::Spring: return spring(t);
  }
  // Reached only by a value outside the enum, which then runs linearly; name() also answers
  // "linear" for it.
  return t;
}

// Indexed by the enum's value, so the order must match Ease. A missing entry would be a null
// pointer, which fromName() would pass to canonical().
constexpr const char* kNames[Easing::kCount] = {
    "linear",
    "easeInSine", "easeOutSine", "easeInOutSine",
    "easeInQuad", "easeOutQuad", "easeInOutQuad",
    "easeInCubic", "easeOutCubic", "easeInOutCubic",
    "easeInExpo", "easeOutExpo", "easeInOutExpo",
    "easeInBack", "easeOutBack", "easeInOutBack",
    "spring",
};

// Lower case without separators and without a leading "ease": "ease-out-back" -> "outback".
std::string canonical(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != '-' && c != '_' && c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A bare "ease" is kept whole and so matches no curve, rather than shrinking to an empty string.
  if (out.rfind("ease", 0) == 0 && out.size() > 4) out.erase(0, 4);
  return out;
}

}  // namespace

float Easing::evaluate(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // NaN too
  if (t >= 1.0f) return 1.0f;
  return static_cast<float>(curve(ease, t));
}

std::optional<Ease> Easing::fromName(std::string_view name) {
  std::string want = canonical(name);
  // Catches names made of separators alone, such as "--", as well as the empty one.
  if (want.empty()) return std::nullopt;
  for (int i = 0; i < kCount; ++i)
    if (canonical(kNames[i]) == want) return static_cast<Ease>(i);
  return std::nullopt;
}

const char* Easing::name(Ease ease) {
  int i = static_cast<int>(ease);
  return (i >= 0 && i < kCount) ? kNames[i] : "linear";
}

std::string Easing::knownNames() {
  std::string out;
  for (int i = 0; i < kCount; ++i) {
    if (i) out += ", ";
    out += kNames[i];
  }
  return out;
}

void FieldCodec<Ease>::read(const nlohmann::json& j, Ease& out, FieldContext&) {
  if (!j.is_string()) detail::codecFail("an easing name", j);
  std::string name = j.get<std::string>();
  std::optional<Ease> e = Easing::fromName(name);
  if (!e) throw LoadError("unknown easing '" + name + "' (known: " + Easing::knownNames() + ")");
  // Assigned only once the name is resolved, so a rejected value leaves the field as it was.
  out = *e;
}

}  // namespace eng
