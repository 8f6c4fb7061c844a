/*
 * Turns JSON values into field values and rejects those that do not fit, throwing a LoadError that
 * says what was expected. Plain values are checked and written at once. Object references are only
 * checked for shape here, then cleared and handed to the context, which resolves them later. The
 * helpers in the detail namespace are shared with the codecs in the header.
 */
#include "engine/core/FieldCodec.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"

namespace eng {
namespace detail {
namespace {

// Stream output keeps messages short: 1 prints as "1", where std::to_string would give "1.000000".
std::string num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

void codecFail(const std::string& want, const nlohmann::json& got) {
  throw LoadError("expected " + want + ", got " + JsonReader::quote(got));
}

float number(const nlohmann::json& j) {
  if (!j.is_number()) codecFail("a number", j);
  // Read as a double first, so that the range can be tested before narrowing to float.
  const double v = j.get<double>();
  // 1e39 would become an infinity, which no field means.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    codecFail("a number within the float range", j);
  return static_cast<float>(v);
}

std::int64_t wholeNumber(const nlohmann::json& j, std::int64_t min, std::int64_t max) {
  if (!j.is_number_integer()) codecFail("a whole number", j);
  // Unsigned values are compared as unsigned, since 2^63 read as a signed number would turn
  // negative. They skip the lower bound, so this relies on min being 0 or less.
  const bool fits = j.is_number_unsigned()
                        ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                        : j.get<std::int64_t>() >= min && j.get<std::int64_t>() <= max;
  if (!fits)
    codecFail("a whole number from " + std::to_string(min) + " to " + std::to_string(max), j);
  return j.get<std::int64_t>();
}

void checkRange(float v, const NumberRange& range) {
  if (!range.contains(v)) throw LoadError("must be " + range.describe() + ", got " + num(v));
}

void requireArray(const nlohmann::json& j, size_t n, const char* what) {
  if (!j.is_array() || j.size() != n) codecFail(what, j);
}

// The callback decides what matches, which lets a derived type count too; the first match in the
// object's component order is returned.
Component* findComponentOfType(GameObject& obj, const std::type_info&,
                               bool (*matches)(Component*)) {
  for (auto& c : obj.components())
    if (matches(c.get())) return c.get();
  return nullptr;
}

}  // namespace detail

std::string NumberRange::describe() const {
  return (minIncluded ? "at least " : "above ") + detail::num(min);
}

void FieldCodec<Color>::read(const nlohmann::json& j, Color& out, FieldContext&) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length is checked as well because sscanf ignores trailing text and would accept a longer
    // string. "#ff8000" gives 255, 128 and 0, so about (1, 0.5, 0), with alpha staying at 255.
    bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
              (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
    if (!ok) detail::codecFail("a colour \"#rrggbb\"", j);
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    detail::codecFail("a colour [r, g, b(, a)] or \"#rrggbb\"", j);
  // List components are only checked to be finite floats, so values outside 0..1 are kept as they
  // are.
  out = {detail::number(j[0]), detail::number(j[1]), detail::number(j[2]),
         j.size() == 4 ? detail::number(j[3]) : 1.0f};
}

void FieldCodec<AssetPath>::read(const nlohmann::json& j, AssetPath& out, FieldContext& ctx) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string()) detail::codecFail("an asset path", j);
  out.path = j.get<std::string>();
  // Generated assets have no file, so they skip the folder and existence checks.
  if (out.path.rfind("builtin:", 0) == 0) return;
  // Any ".." is refused, even inside a file name such as "a..b".
  if (out.path.find("..") != std::string::npos || (!out.path.empty() && out.path[0] == '/'))
    throw LoadError("asset path '" + out.path + "' leaves the content folder");
  if (!ctx.assetExists(out.path)) throw LoadError("asset '" + out.path + "' does not exist");
}

void FieldCodec<Ref<GameObject>>::read(const nlohmann::json& j, Ref<GameObject>& out,
                                       FieldContext& ctx) {
  // Cleared first, so the field reads as empty until the deferred step runs, and stays so for
  // null.
  out.reset();
  if (j.is_null()) return;
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
    detail::codecFail("{\"ref\": \"path\"} or null", j);
  std::string path = j["ref"].get<std::string>();
  Ref<GameObject>* target = &out;
  // The target's address and the context are both captured, so the field must not move and the
  // context must outlive the deferred call.
  ctx.defer([target, path, &ctx] { target->reset(&ctx.resolveObject(path)); });
}

}  // namespace eng
