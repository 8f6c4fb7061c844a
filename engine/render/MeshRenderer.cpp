/*
 * Gives a game object its mesh and materials and enlists it with the world's render scene while
 * enabled. Both are worked out on first request and then kept, so later edits to the fields do not
 * show by themselves. The material list and ownCopy_ run in parallel, the flag marking slots that
 * hold this renderer's private clone. Code that touches either list must first make sure the
 * materials are resolved, or the later resolve would overwrite its change.
 */
#include "engine/render/MeshRenderer.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace eng {

// "materials" is the one registered name that differs from its member, materialNames.
WS_REGISTER(MeshRenderer) {
  t.field("mesh", &MeshRenderer::mesh)
      .field("size", &MeshRenderer::size)
      .field("radius", &MeshRenderer::radius)
      .field("height", &MeshRenderer::height)
      .field("tube", &MeshRenderer::tube)
      .field("segments", &MeshRenderer::segments)
      .field("meshFile", &MeshRenderer::meshFile)
      .field("materials", &MeshRenderer::materialNames)
      .field("color", &MeshRenderer::color)
      .field("texture", &MeshRenderer::texture)
      .field("textureScale", &MeshRenderer::textureScale)
      .field("textureOffset", &MeshRenderer::textureOffset)
      .field("unlit", &MeshRenderer::unlit)
      .field("vertexColors", &MeshRenderer::vertexColors)
      .field("doubleSided", &MeshRenderer::doubleSided)
      .field("visible", &MeshRenderer::visible)
      .op("SetVisible", &MeshRenderer::setVisible);
}

MeshDesc MeshRenderer::shapeDesc() const {
  MeshDesc s;
  // A failed parse leaves s.kind at its default, Box.
  if (!MeshDesc::parseKind(mesh, s.kind)) Log::errorf("unknown mesh '", mesh, "' on ", gameObject().path(), ": drawing a box");
  s.size = size;
  s.radius = radius;
  s.height = height;
  s.tube = tube;
  s.segments = segments;
  return s;
}

const std::shared_ptr<const MeshData>& MeshRenderer::meshData() {
  if (mesh_) return mesh_;
  if (!meshFile.empty()) {
    std::string error;
    mesh_ = MeshCatalog::file(world().contentDir() + "/" + meshFile.path, &error);
    // mesh_ is still null here, so the shape fields take over below; that result is kept, so the
    // error is not logged on each call.
    if (!mesh_) Log::errorf("mesh of ", gameObject().path(), ": ", error, "; drawing a box");
  }
  if (!mesh_) mesh_ = MeshCatalog::get(shapeDesc());
  return mesh_;
}

void MeshRenderer::setMesh(std::shared_ptr<const MeshData> m) { mesh_ = std::move(m); }

void MeshRenderer::setShape(const MeshDesc& s) { mesh_ = MeshCatalog::get(s); }

// Also drops a mesh given by setMesh or setShape; the next meshData() goes back to the fields.
// Materials stay as resolved.
void MeshRenderer::rebuild() { mesh_.reset(); }

// Must spell every field makeLook() reads except the object's name; a field left out would let
// renderers with different looks share one material.
std::string MeshRenderer::lookKey() const {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%g,%g,%g,%g|%g,%g,%g,%g|%d%d%d|", color.r, color.g, color.b, color.a, textureScale.x,
                textureScale.y, textureOffset.x, textureOffset.y, unlit, vertexColors, doubleSided);
  return buf + texture.path;
}

MaterialPtr MeshRenderer::makeLook() const {
  auto m = std::make_shared<Material>(gameObject().name(), unlit ? ShaderKind::Unlit : ShaderKind::Lit);
  m->setColor(color);
  if (!texture.empty()) m->setMainTexture(texture.path);
  m->setTextureScale(Material::kMainTex, textureScale);
  m->setTextureOffset(Material::kMainTex, textureOffset);
  m->setVertexColors(vertexColors);
  m->setDoubleSided(doubleSided);
  // Alpha 0.5 makes the look transparent; 1 keeps it opaque.
  m->setTransparent(color.a < 0.999f);
  return m;
}

void MeshRenderer::resolveMaterials() {
  resolved_ = true;
  materials_.clear();
  auto& library = RenderScene::of(world()).materials();
  for (const std::string& name : materialNames)
    if (MaterialPtr m = library.get(name)) materials_.push_back(m);
  // Reached when no names are given or none of them could be loaded.
  if (materials_.empty()) materials_.push_back(library.lookMaterial(lookKey(), [this] { return makeLook(); }));
  ownCopy_.assign(materials_.size(), false);
}

const std::vector<MaterialPtr>& MeshRenderer::sharedMaterials() {
  if (!resolved_) resolveMaterials();
  return materials_;
}

MaterialPtr MeshRenderer::sharedMaterial(int index) {
  const auto& list = sharedMaterials();
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)];
}

void MeshRenderer::setSharedMaterial(int index, MaterialPtr m) {
  // Resolves first, so a later first use cannot clear the slot set here.
  sharedMaterials();
  if (index < 0 || !m) return;
  auto i = static_cast<size_t>(index);
  if (i >= materials_.size()) {
    // Fills the gap too: with one material, index 3 puts m in slots 1, 2 and 3.
    materials_.resize(i + 1, m);
    ownCopy_.resize(i + 1, false);
  }
  materials_[i] = std::move(m);
  ownCopy_[i] = false;
}

void MeshRenderer::setSharedMaterials(std::vector<MaterialPtr> list) {
  // Marks even an empty list as final, so no look is made from the fields afterwards.
  resolved_ = true;
  materials_.clear();
  for (auto& m : list)
    if (m) materials_.push_back(std::move(m));
  ownCopy_.assign(materials_.size(), false);
}

MaterialPtr MeshRenderer::material(int index) {
  MaterialPtr shared = sharedMaterial(index);
  if (!shared) return nullptr;
  auto i = static_cast<size_t>(index);
  // Cloned once per slot; later calls return the same copy, until setSharedMaterial() clears the
  // flag.
  if (!ownCopy_[i]) {
    materials_[i] = shared->clone(shared->name() + " (" + gameObject().name() + ")");
    ownCopy_[i] = true;
  }
  return materials_[i];
}

void MeshRenderer::onEnable() { RenderScene::of(world()).meshRenderers.add(this); }

void MeshRenderer::onDisable() {
  // The scene may be absent here, and then there is no list to leave.
  if (auto* s = world().system<RenderScene>()) s->meshRenderers.remove(this);
}

}  // namespace eng
