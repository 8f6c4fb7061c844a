#include "engine/anim/ControllerAsset.h"

#include "engine/anim/AnimLibrary.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

void FieldCodec<ControllerAsset>::read(const nlohmann::json& j, ControllerAsset& out,
                                       FieldContext& ctx) {
  FieldCodec<AssetPath>::read(j, out.path, ctx);
  out.data.reset();
  if (out.path.empty()) return;
  GameObject& owner = out.host().gameObject();
  out.data = AnimLibrary::controller(owner.world().contentDir(), out.path.path);
  // Parts are children, built after the components of their parent: check once all exist.
  std::shared_ptr<const AnimController> data = out.data;
  GameObject* root = &owner;
  ctx.defer([data, root] { data->checkParts(root->transform()); });
}

}  // namespace eng
