#pragma once
// The registry of component types: each type registers, next to its definition, its class name,
// the fields a scene file may set and the operations that may be called by name (delayed calls,
// animation events, button bindings, tween callbacks).
//
//   class Spinner : public eng::Component {
//     WS_COMPONENT(Spinner)
//    public:
//     float speed = 5;  // degrees per frame
//     void Spin();
//   };
//   WS_REGISTER(Spinner) { t.field("speed", &Spinner::speed).op("Spin", &Spinner::Spin); }
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/StepHookEntry.h"

namespace eng {

class Component;

// The optional argument of an operation called by name (a button's int, an event's value).
using OpArg = std::variant<std::monostate, bool, int, float, std::string>;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, FieldContext&)> assign;
};

struct OpInfo {
  std::string name;
  std::function<void(Component&, const OpArg&)> call;
};

// Which of the per-step hooks a component type overrides: the world calls only those.
struct HookSet {
  bool physicsStep = true;
  bool frame = true;
  bool lateFrame = true;
};

struct TypeInfo {
  std::string name;
  HookSet hooks;
  // Per step hook, the run function that calls this type's own hook (StepHookEntry.h); right
  // only for objects of exactly this type.
  StepHookRun stepRuns[kStepHookCount] = {};
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::map<std::string, FieldInfo> fields;
  std::map<std::string, OpInfo> ops;
  const TypeInfo* base = nullptr;

  const FieldInfo* findField(const std::string& n) const;
  const OpInfo* findOp(const std::string& n) const;
  bool isA(const TypeInfo& other) const;
};

class Registry {
 public:
  static Registry& instance();
  void add(TypeInfo* info);
  const TypeInfo* find(const std::string& name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, TypeInfo*> byName_;
};

namespace detail {
// A hook T leaves alone is still Component's own member, so its pointer has Component's type.
template <typename T>
constexpr HookSet hooksOf() {
  return {!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>,
          !std::is_same_v<decltype(&T::onFrame), void (Component::*)()>,
          !std::is_same_v<decltype(&T::onLateFrame), void (Component::*)()>};
}

template <typename T>
T argAs(const OpArg& a) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
  } else {
    if (auto* i = std::get_if<int>(&a)) return static_cast<T>(*i);
    if (auto* f = std::get_if<float>(&a)) return static_cast<T>(*f);
    if (auto* b = std::get_if<bool>(&a)) return static_cast<T>(*b);
    return T{};
  }
}
}  // namespace detail

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <typename F>
  TypeBuilder& field(const std::string& name, F T::*member) {
    info_.fields[name] = FieldInfo{name, [member, name](Component& c, const nlohmann::json& j,
                                                        FieldContext& ctx) {
                                     FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx);
                                   }};
    return *this;
  }
  // A number field (or a vector of numbers) the scene file must keep within `range`.
  template <typename F>
  TypeBuilder& field(const std::string& name, F T::*member, NumberRange range) {
    info_.fields[name] = FieldInfo{name, [member, range](Component& c, const nlohmann::json& j,
                                                         FieldContext& ctx) {
                                     F& out = static_cast<T&>(c).*member;
                                     FieldCodec<F>::read(j, out, ctx);
                                     detail::checkRange(out, range);
                                   }};
    return *this;
  }

  // A field that names something the component loads once every field of the file is read (a
  // data file, checked against the other fields): `load` runs then and throws LoadError to fail
  // the file, with this field named in the message.
  template <typename F>
  TypeBuilder& field(const std::string& name, F T::*member, void (T::*load)()) {
    info_.fields[name] = FieldInfo{name, [member, load](Component& c, const nlohmann::json& j,
                                                        FieldContext& ctx) {
                                     T& self = static_cast<T&>(c);
                                     FieldCodec<F>::read(j, self.*member, ctx);
                                     ctx.defer([&self, load] { (self.*load)(); });
                                   }};
    return *this;
  }

  // Operations: void(), or void(x) with x one of bool, int, float, std::string.
  TypeBuilder& op(const std::string& name, void (T::*fn)()) {
    info_.ops[name] = OpInfo{name, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }};
    return *this;
  }
  template <typename A>
  TypeBuilder& op(const std::string& name, void (T::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.ops[name] = OpInfo{name, [fn](Component& c, const OpArg& a) {
                               (static_cast<T&>(c).*fn)(detail::argAs<Arg>(a));
                             }};
    return *this;
  }

  // Inherit the fields and operations of a registered base type.
  template <typename B>
  TypeBuilder& base() {
    const TypeInfo& b = B::staticType();
    info_.base = &b;
    for (auto& [n, f] : b.fields) info_.fields.emplace(n, f);
    for (auto& [n, o] : b.ops) info_.ops.emplace(n, o);
    return *this;
  }

 private:
  TypeInfo& info_;
};

}  // namespace eng

#define WS_COMPONENT(T)                                                    \
 public:                                                                   \
  static const ::eng::TypeInfo& staticType();                              \
  const ::eng::TypeInfo& type() const override { return staticType(); }    \
  static void describe(::eng::TypeBuilder<T>& t);                          \
                                                                           \
 private:

#define WS_REGISTER(T)                                                     \
  const ::eng::TypeInfo& T::staticType() {                                 \
    static ::eng::TypeInfo* info = [] {                                    \
      auto* i = new ::eng::TypeInfo();                                     \
      i->name = #T;                                                        \
      i->type = typeid(T);                                                 \
      i->hooks = ::eng::detail::hooksOf<T>();                              \
      i->stepRuns[::eng::kPhysicsStepHook] = ::eng::detail::stepHookRun<T, ::eng::kPhysicsStepHook>(); \
      i->stepRuns[::eng::kFrameHook] = ::eng::detail::stepHookRun<T, ::eng::kFrameHook>(); \
      i->stepRuns[::eng::kLateFrameHook] = ::eng::detail::stepHookRun<T, ::eng::kLateFrameHook>(); \
      i->create = [] { return std::unique_ptr<::eng::Component>(new T()); }; \
      ::eng::TypeBuilder<T> b(*i);                                         \
      T::describe(b);                                                      \
      return i;                                                            \
    }();                                                                   \
    return *info;                                                          \
  }                                                                        \
  namespace {                                                              \
  const bool ws_registered_##T = [] {                                      \
    ::eng::Registry::instance().add(const_cast<::eng::TypeInfo*>(&T::staticType())); \
    return true;                                                           \
  }();                                                                     \
  }                                                                        \
  void T::describe([[maybe_unused]] ::eng::TypeBuilder<T>& t)
