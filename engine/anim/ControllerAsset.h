#pragma once
// The field type of an Animator's controller: a controller file under content/ that is read and
// checked while the scene loads, so bad controller data (or a part the object lacks) fails the
// scene load with the scene file, the object and the name, like any other bad field.
#include <memory>

#include "engine/anim/AnimController.h"
#include "engine/core/FieldCodec.h"

namespace eng {

class Component;

class ControllerAsset {
 public:
  // `host` is the component holding this field: its object is where the parts are looked up.
  explicit ControllerAsset(Component& host) : host_(&host) {}

  AssetPath path;
  std::shared_ptr<const AnimController> data;

  Component& host() const { return *host_; }

 private:
  Component* host_;
};

// "anim/controllers/NAME.json" or null.
template <>
struct FieldCodec<ControllerAsset> {
  static void read(const nlohmann::json& j, ControllerAsset& out, FieldContext& ctx);
};

}  // namespace eng
