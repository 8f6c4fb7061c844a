/*
 * Loads click bindings from JSON and carries them out by name. Reading checks the keys, the type
 * and the operation at once, but defers the check of the target's component. invoke() looks up the
 * type and component again on each click, so a target that has gone or lost its component since
 * loading ends in a logged error and false.
 */
#include "engine/ui/ClickBinding.h"

#include <limits>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

Component* componentOfType(GameObject& obj, const TypeInfo& type) {
  for (auto& c : obj.components())
    if (c->type().isA(type)) return c.get();
  return nullptr;
}

OpArg readArg(const nlohmann::json& j) {
  if (j.is_null()) return std::monostate{};
  if (j.is_boolean()) return j.get<bool>();
  // Integers are tested first because is_number() is true for them as well: 3 becomes an int,
  // while 3.5 falls through to the next branch.
  if (j.is_number_integer())
    return static_cast<int>(detail::wholeNumber(j, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
  if (j.is_number()) return detail::number(j);
  if (j.is_string()) return j.get<std::string>();
  detail::codecFail("a bool, number or string argument", j);
}

std::string requireString(const nlohmann::json& j, const char* key) {
  // contains() has to come first, since indexing a const JSON object with a missing key is
  // undefined.
  if (!j.contains(key) || !j[key].is_string())
    throw LoadError(std::string("a click binding needs a string \"") + key + "\"");
  return j[key].get<std::string>();
}

}  // namespace

bool ClickBinding::invoke() const {
  GameObject* obj = target.get();
  const TypeInfo* type = Registry::instance().find(component);
  // A missing object and an unknown type both leave this null, so the target is tested first below
  // to log the right reason.
  Component* c = obj && type ? componentOfType(*obj, *type) : nullptr;
  if (!obj) {
    Log::errorf("UI: click binding ", component, ".", op, ": the target is gone");
    return false;
  }
  if (!c) {
    Log::errorf("UI: click binding ", component, ".", op, ": '", obj->path(),
                "' has no such component");
    return false;
  }
  return c->call(op, arg);
}

void FieldCodec<ClickBinding>::read(const nlohmann::json& j, ClickBinding& out, FieldContext& ctx) {
  static const std::set<std::string> kKeys = {"target", "component", "op", "arg"};
  if (!j.is_object()) detail::codecFail("{\"target\", \"component\", \"op\", \"arg\"}", j);
  // Rejecting unknown keys makes a typo such as "args" fail the load instead of silently dropping
  // the argument.
  for (auto& [key, value] : j.items())
    if (!kKeys.count(key)) throw LoadError("unknown click binding key '" + key + "'");
  out.component = requireString(j, "component");
  out.op = requireString(j, "op");
  out.arg = j.contains("arg") ? readArg(j["arg"]) : OpArg{};
  const TypeInfo* type = Registry::instance().find(out.component);
  if (!type) throw LoadError("unknown component type '" + out.component + "'");
  if (!type->findOp(out.op))
    throw LoadError("component type '" + out.component + "' has no operation '" + out.op + "'");
  if (!j.contains("target")) throw LoadError("a click binding needs a \"target\"");
  FieldCodec<Ref<GameObject>>::read(j["target"], out.target, ctx);
  // The deferred check keeps this pointer, so the binding must stay at the same address until that
  // check has run.
  ClickBinding* binding = &out;
  ctx.defer([binding, type] {
    GameObject* obj = binding->target.get();
    // A null target passes here and is reported by invoke() on a click.
    if (obj && !componentOfType(*obj, *type))
      throw LoadError("object '" + obj->path() + "' has no component '" + type->name + "'");
  });
}

}  // namespace eng
