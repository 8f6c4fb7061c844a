#pragma once
// The 3D pass of one world: the main camera's view of every visible renderer and terrain, lit
// by the sun and ambient light, fogged, then the sky behind them, then transparent surfaces.
// Renderers sharing mesh, submesh and material are drawn in one instanced call, opaque calls
// near to far (a hidden pixel then fails the depth test before it is shaded); anything outside
// the view is skipped. Terrains are drawn by tiles (TerrainTiles), each at a level of
// detail for its distance.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GlMesh.h"
#include "engine/render/GlShader.h"
#include "engine/render/Material.h"
#include "engine/render/SmoothedPoses.h"
#include "engine/render/TextureCache.h"

namespace eng {

class Camera;
class RenderScene;
class TerrainRenderer;
class World;

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;       // objects and instances drawn
  int culled = 0;          // skipped as out of view
  long long triangles = 0;
};

class SceneRenderer {
 public:
  explicit SceneRenderer(MaterialLibrary& library);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Compiles the shaders; needs the GL context current.
  bool init(std::string* error);
  // Draws the world into the current framebuffer of width x height pixels.
  void render(World& world, int width, int height);
  const RenderStats& stats() const { return stats_; }
  // The GPU copy of a mesh (uploaded on first use, dropped when the mesh is gone).
  const GlMesh& gpuMesh(const std::shared_ptr<const MeshData>& mesh);
  TextureCache& textures() { return textures_; }
  // Loads every texture the scene's renderers, terrains and sky draw with, so none is first
  // met (decoded and uploaded) in the middle of play.
  void preloadTextures(RenderScene& scene);

 private:
  struct DrawItem {
    const GlMesh* mesh;
    int submesh;
    Material* material;
    std::uint32_t matrix;  // index into matrices_
    float distance;        // from the camera (transparent ones are drawn far to near)
    float nearest;         // from the camera to the item's nearest point, about (opaque ones are
                           // drawn near to far, so hidden pixels fail the depth test unshaded)
    std::uint32_t triangles;
  };
  // Opaque items that draw in one call: the same mesh, submesh and material.
  struct Group {
    size_t begin, end;
    float nearest;
  };
  struct FrameView;
  struct MeshEntry {
    std::weak_ptr<const MeshData> source;
    GlMesh mesh;
    Bounds bounds;  // worked out once: a mesh does not change once drawn
  };

  MeshEntry& entry(const std::shared_ptr<const MeshData>& mesh);
  void collect(RenderScene& scene, const FrameView& view);
  void addItem(const MeshEntry& mesh, const std::vector<MaterialPtr>& materials, const Mat4& world,
               const FrameView& view);
  // The terrain's tiles in view, each at the level of detail its distance asks for.
  void addTerrain(TerrainRenderer& terrain, const FrameView& view);
  void sortItems();
  void sortOpaqueNearToFar();
  void uploadMatrices();
  void setFrameUniforms(RenderScene& scene, const FrameView& view);
  void drawItems(size_t begin, size_t end);
  void applyMaterial(const Material& m);
  void useSurface(const GlShader& program);
  void drawSky(RenderScene& scene, const FrameView& view);
  void drawSun(const Vec3& toSun, const Vec3& color, float discSize);
  void buildSkyGeometry();
  void dropUnusedMeshes();

  MaterialLibrary& library_;
  TextureCache textures_;
  GlShader surfaces_[4][2];  // by fog mode, then with a texture or without
  GlShader skies_[3];        // by SkyPart: dome, panorama, sun
  GlShader* frameSurfaces_ = surfaces_[0];  // this frame's fog mode: untextured, textured
  const GlShader* bound_ = nullptr;         // the surface program in use
  unsigned int instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;  // bytes
  unsigned int emptyVao_ = 0;
  unsigned int domeVao_ = 0, domeVbo_ = 0, domeIbo_ = 0;
  int domeIndices_ = 0;
  unsigned int sunVao_ = 0, sunVbo_ = 0;
  std::unordered_map<const MeshData*, MeshEntry> meshes_;
  SmoothedPoses poses_;
  std::vector<DrawItem> items_;
  std::vector<DrawItem> sorted_;
  std::vector<Group> groups_;
  size_t opaqueCount_ = 0;
  std::vector<Mat4> matrices_;
  std::vector<Mat4> upload_;  // in item order: a group's instances lie together
  RenderStats stats_;
  long long frames_ = 0;
};

}  // namespace eng
