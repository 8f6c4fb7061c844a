/*
 * Answers which camera, light, environment and sky a world is drawn with, from lists that
 * components join and leave. The order of each list decides: when the front entry leaves, the next
 * one takes its place.
 */
#include "engine/render/RenderScene.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace eng {

RenderScene::RenderScene(World& world) : materials_(world.contentDir()) {}

std::unique_ptr<WorldSystem> RenderScene::create(World& world, const WorldOptions&) {
  return std::make_unique<RenderScene>(world);
}

RenderScene& RenderScene::of(World& world) {
  if (auto* s = world.system<RenderScene>()) return *s;
  world.addSystem(std::make_unique<RenderScene>(world));
  return *world.system<RenderScene>();
}

// With several tagged cameras the earliest in the list wins; an untagged one serves only when no
// camera has the tag.
Camera* RenderScene::mainCamera() const {
  for (Camera* c : cameras.items())
    if (c->gameObject().compareTag("MainCamera")) return c;
  return cameras.items().empty() ? nullptr : cameras.items().front();
}

Light* RenderScene::sun() const { return lights.items().empty() ? nullptr : lights.items().front(); }

Environment* RenderScene::environment() const {
  return environments.items().empty() ? nullptr : environments.items().front();
}

Skybox* RenderScene::skybox() const {
  return skyboxes.items().empty() ? nullptr : skyboxes.items().front();
}

WS_REGISTER_SYSTEM(RenderScene, 890)

}  // namespace eng
