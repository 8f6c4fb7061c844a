#pragma once
// Draws a mesh at its object's transform: a procedural shape ("mesh": box, sphere, capsule,
// cylinder, cone, torus, plane, quad, wedge, with its dimensions), a model file ("meshFile", an
// OBJ under content/, one submesh per material group) or a mesh set in code, with
// one or more materials (material i draws submesh i; extra materials draw the last one again).
// Materials named in "materials" are shared library materials; with none named, the look comes
// from "color", "texture", "textureScale", "textureOffset" and "unlit", and renderers with the
// same look share it (material() gives one renderer a copy of its own to change).
// Renderers with the same mesh and material are drawn together in one instanced call.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshDesc.h"

namespace eng {

class MeshRenderer : public Component {
  WS_COMPONENT(MeshRenderer)
 public:
  // Shape fields (call rebuild() after changing them in code).
  std::string mesh = "box";
  Vec3 size{1};
  float radius = 0.5f;
  float height = 2;
  float tube = 0.1f;
  int segments = 24;
  AssetPath meshFile;  // a model instead of a shape
  // Looks.
  std::vector<std::string> materialNames;  // "materials"
  Color color{1, 1, 1, 1};
  AssetPath texture;
  Vec2 textureScale{1};
  Vec2 textureOffset{0};
  bool unlit = false;
  bool vertexColors = true;
  bool doubleSided = false;
  bool visible = true;

  bool isVisible() const { return visible; }
  void setVisible(bool v) { visible = v; }

  // The mesh drawn; built from the shape fields on first use.
  const std::shared_ptr<const MeshData>& meshData();
  void setMesh(std::shared_ptr<const MeshData> m);
  void setShape(const MeshDesc& desc);
  void rebuild();  // after changing the shape fields
  MeshDesc shapeDesc() const;

  // Materials as shared with other renderers (a change shows on all of them).
  const std::vector<MaterialPtr>& sharedMaterials();
  MaterialPtr sharedMaterial(int index = 0);
  void setSharedMaterial(int index, MaterialPtr m);
  void setSharedMaterials(std::vector<MaterialPtr> list);
  // This renderer's own copy of material `index`, made on first call (changes show here only).
  MaterialPtr material(int index = 0);

  // Instances relative to the object (InstancedRenderer); nullptr draws the object once.
  virtual const std::vector<Mat4>* localInstances() const { return nullptr; }

  void onEnable() override;
  void onDisable() override;

 private:
  void resolveMaterials();
  std::string lookKey() const;
  MaterialPtr makeLook() const;

  std::shared_ptr<const MeshData> mesh_;
  std::vector<MaterialPtr> materials_;
  std::vector<bool> ownCopy_;
  bool resolved_ = false;
};

}  // namespace eng
