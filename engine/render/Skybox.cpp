/*
 * Settles on first request which material draws the sky, then keeps returning it; while enabled,
 * the component is listed in the world's RenderScene.
 */
#include "engine/render/Skybox.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace eng {

WS_REGISTER(Skybox) {
  t.field("material", &Skybox::materialName)
      .field("topColor", &Skybox::topColor)
      .field("horizonColor", &Skybox::horizonColor)
      .field("bottomColor", &Skybox::bottomColor)
      .field("texture", &Skybox::texture)
      .field("rotation", &Skybox::rotation)
      .field("exponent", &Skybox::exponent)
      .field("sunSize", &Skybox::sunSize);
}

MaterialPtr Skybox::material() {
  // Once a material is held, later changes to the colour fields no longer reach it.
  if (material_) return material_;
  if (!materialName.empty()) material_ = RenderScene::of(world()).materials().get(materialName);
  // Also reached when the library yielded nothing for the name.
  if (!material_) {
    material_ = std::make_shared<Material>(gameObject().name() + " sky", ShaderKind::Sky);
    material_->setColor(kTopColor, topColor);
    material_->setColor(kHorizonColor, horizonColor);
    material_->setColor(kBottomColor, bottomColor);
    material_->setFloat(kExponent, exponent);
    material_->setFloat(kSunSize, sunSize);
    if (!texture.empty()) material_->setMainTexture(texture.path);
  }
  // A rotation the material already carries wins over the field.
  if (!material_->hasFloat(kRotation)) material_->setFloat(kRotation, rotation);
  return material_;
}

void Skybox::onEnable() { RenderScene::of(world()).skyboxes.add(this); }

void Skybox::onDisable() {
  // The scene system may be absent by now, hence the null check.
  if (auto* s = world().system<RenderScene>()) s->skyboxes.remove(this);
}

}  // namespace eng
