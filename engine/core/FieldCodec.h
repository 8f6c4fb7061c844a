#pragma once
// How a scene file's JSON value becomes a field value. A codec throws LoadError with a short
// reason; the loader adds the file, the object path and the field name.
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace eng {

class GameObject;
class Component;

struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A file under content/ named by a field (a texture, a clip, a data file), checked at load.
struct AssetPath {
  std::string path;  // relative to the content folder; "builtin:NAME" for generated assets
  bool empty() const { return path.empty(); }
  bool operator==(const AssetPath&) const = default;
};

class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // References are resolved once every object of the file exists. What a field's value defers
  // belongs to that field: assigning the field again (a template instance's "set") drops it,
  // since the storage it would write is gone.
  virtual void defer(std::function<void()> resolve) = 0;
  // A path among the objects of the file being loaded ("Root/Child"), or "/Root/Child" among
  // every object of the world. Throws LoadError when nothing is there.
  virtual GameObject& resolveObject(const std::string& path) = 0;
  virtual bool assetExists(const std::string& path) const = 0;
};

template <typename T, typename Enable = void>
struct FieldCodec;

// The numbers a field accepts beyond being finite (every component of a vector): sizes at
// least 0, speeds and durations above 0.
struct NumberRange {
  float min = 0;
  bool minIncluded = true;

  static constexpr NumberRange atLeast(float m) { return {m, true}; }
  static constexpr NumberRange above(float m) { return {m, false}; }
  bool contains(float v) const { return minIncluded ? v >= min : v > min; }
  std::string describe() const;  // "at least 0", "above 0"
};

namespace detail {
[[noreturn]] void codecFail(const std::string& want, const nlohmann::json& got);
// A finite number a float can hold.
float number(const nlohmann::json& j);
// A whole number the type can hold.
std::int64_t wholeNumber(const nlohmann::json& j, std::int64_t min, std::int64_t max);
void checkRange(float v, const NumberRange& range);
inline void checkRange(int v, const NumberRange& range) {
  checkRange(static_cast<float>(v), range);
}
template <int N>
void checkRange(const glm::vec<N, float>& v, const NumberRange& range) {
  for (int i = 0; i < N; ++i) checkRange(v[i], range);
}
void requireArray(const nlohmann::json& j, size_t n, const char* what);
Component* findComponentOfType(GameObject& obj, const std::type_info& type,
                               bool (*matches)(Component*));
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static void read(const nlohmann::json& j, bool& out, FieldContext&) {
    if (!j.is_boolean()) detail::codecFail("a bool", j);
    out = j.get<bool>();
  }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void read(const nlohmann::json& j, T& out, FieldContext&) {
    constexpr std::int64_t kMax = std::cmp_greater(std::numeric_limits<T>::max(), kInt64Max)
                                      ? kInt64Max
                                      : static_cast<std::int64_t>(std::numeric_limits<T>::max());
    out = static_cast<T>(detail::wholeNumber(j, std::numeric_limits<T>::min(), kMax));
  }
  static constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void read(const nlohmann::json& j, T& out, FieldContext&) {
    out = static_cast<T>(detail::wholeNumber(j, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
  }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void read(const nlohmann::json& j, T& out, FieldContext&) {
    out = static_cast<T>(detail::number(j));
  }
};

template <>
struct FieldCodec<std::string> {
  static void read(const nlohmann::json& j, std::string& out, FieldContext&) {
    if (!j.is_string()) detail::codecFail("a string", j);
    out = j.get<std::string>();
  }
};

template <>
struct FieldCodec<Vec2> {
  static void read(const nlohmann::json& j, Vec2& out, FieldContext&) {
    detail::requireArray(j, 2, "[x, y]");
    out = {detail::number(j[0]), detail::number(j[1])};
  }
};

template <>
struct FieldCodec<Vec3> {
  static void read(const nlohmann::json& j, Vec3& out, FieldContext&) {
    detail::requireArray(j, 3, "[x, y, z]");
    out = {detail::number(j[0]), detail::number(j[1]), detail::number(j[2])};
  }
};

template <>
struct FieldCodec<Vec4> {
  static void read(const nlohmann::json& j, Vec4& out, FieldContext&) {
    detail::requireArray(j, 4, "[x, y, z, w]");
    out = {detail::number(j[0]), detail::number(j[1]), detail::number(j[2]), detail::number(j[3])};
  }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static void read(const nlohmann::json& j, Color& out, FieldContext&);
};

// Euler degrees [x, y, z].
template <>
struct FieldCodec<Quat> {
  static void read(const nlohmann::json& j, Quat& out, FieldContext& ctx) {
    Vec3 e;
    FieldCodec<Vec3>::read(j, e, ctx);
    out = fromEuler(e);
  }
};

template <>
struct FieldCodec<AssetPath> {
  static void read(const nlohmann::json& j, AssetPath& out, FieldContext& ctx);
};

// {"ref": "Path/To/Object"} or null.
template <>
struct FieldCodec<Ref<GameObject>> {
  static void read(const nlohmann::json& j, Ref<GameObject>& out, FieldContext& ctx);
};

// {"ref": "Path/To/Object"}: the first component of type T on that object.
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void read(const nlohmann::json& j, Ref<T>& out, FieldContext& ctx) {
    out.reset();
    if (j.is_null()) return;
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
      detail::codecFail("{\"ref\": \"path\"} or null", j);
    std::string path = j["ref"].get<std::string>();
    Ref<T>* target = &out;
    ctx.defer([target, path, &ctx] {
      GameObject& obj = ctx.resolveObject(path);
      Component* c = detail::findComponentOfType(
          obj, typeid(T), [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
      if (!c) throw LoadError("object '" + path + "' has no component of the referenced type");
      target->reset(dynamic_cast<T*>(c));
    });
  }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static void read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx) {
    if (!j.is_array()) detail::codecFail("a list", j);
    out.clear();
    out.resize(j.size());  // sized first: deferred references point at the elements
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::read(j[i], out[i], ctx);
      } catch (const LoadError& e) {
        throw LoadError("entry " + std::to_string(i) + ": " + e.what());
      }
    }
  }
};

}  // namespace eng
