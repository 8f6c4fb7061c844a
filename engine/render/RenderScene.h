#pragma once
// What there is to draw in one world: the enabled renderers, cameras, lights, fog and sky
// (components add themselves while enabled), and the world's material library. It exists
// headless too, so the game can look up and change materials without a window.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/render/MaterialLibrary.h"

namespace eng {

class Camera;
class Environment;
class InstancedRenderer;
class Light;
class MeshRenderer;
class Skybox;
class TerrainRenderer;
class World;

class RenderScene : public WorldSystem {
 public:
  explicit RenderScene(World& world);
  static std::unique_ptr<WorldSystem> create(World& world, const WorldOptions& options);
  // The world's render scene; added on first use to a world built without systems.
  static RenderScene& of(World& world);

  MaterialLibrary& materials() { return materials_; }

  template <typename T>
  class List {
   public:
    void add(T* t) {
      if (std::find(items_.begin(), items_.end(), t) == items_.end()) items_.push_back(t);
    }
    void remove(T* t) { items_.erase(std::remove(items_.begin(), items_.end(), t), items_.end()); }
    const std::vector<T*>& items() const { return items_; }

   private:
    std::vector<T*> items_;
  };

  List<MeshRenderer> meshRenderers;  // instanced renderers among them
  List<TerrainRenderer> terrains;
  List<Camera> cameras;
  List<Light> lights;
  List<Environment> environments;
  List<Skybox> skyboxes;

  // The camera tagged "MainCamera", else the first enabled one; nullptr when there is none.
  Camera* mainCamera() const;
  Light* sun() const;                // the first enabled light
  Environment* environment() const;  // the first enabled one
  Skybox* skybox() const;

 private:
  MaterialLibrary materials_;
};

}  // namespace eng
