#pragma once
// A click handler bound by name in scene data: on click, the named operation of the first
// component of the named type (or a type derived from it) on the target object is called,
// with the optional argument. Like the persistent listeners of common engines, it is called
// even when that object is inactive.
//
//   "onClick": [{"target": {"ref": "Menu"}, "component": "LevelMenu", "op": "Play", "arg": 3}]
//
// A type or operation that is not registered, or a target without such a component, fails
// the scene load (with the file, the object and the field).
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"

namespace eng {

class GameObject;

struct ClickBinding {
  Ref<GameObject> target;
  std::string component;
  std::string op;
  OpArg arg;  // std::monostate: no argument

  // False (and a logged error) when the target is gone or lacks the component or operation.
  bool invoke() const;
};

template <>
struct FieldCodec<ClickBinding> {
  static void read(const nlohmann::json& j, ClickBinding& out, FieldContext& ctx);
};

}  // namespace eng
