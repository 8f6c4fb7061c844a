/*
 * Exposes a directional light's fields to scenes and lists it in the world's RenderScene while
 * enabled; on disable the scene may be absent, hence the null check.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace eng {

WS_REGISTER(Light) {
  t.field("color", &Light::color).field("intensity", &Light::intensity).field("ambient", &Light::ambient);
}

Vec3 Light::direction() const { return transform().forward(); }

void Light::onEnable() { RenderScene::of(world()).lights.add(this); }

void Light::onDisable() {
  if (auto* s = world().system<RenderScene>()) s->lights.remove(this);
}

}  // namespace eng
