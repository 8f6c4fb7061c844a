#pragma once
// The named materials and code-made textures of one world. A material named in a scene comes
// from code (add) or from content/materials/NAME.json on first use; every renderer naming it
// shares the one object, so the game can swap a suit texture on a material and every renderer
// using it changes.
//
// content/materials/NAME.json:
//   {"shader": "lit" | "unlit" | "sky", "color": [r, g, b, a] or "#rrggbb",
//    "texture": "textures/suit.png", "textureOffset": [u, v], "textureScale": [u, v],
//    "textures": {"_DetailTex": {"texture": "...", "offset": [u, v], "scale": [u, v]}},
//    "colors": {"_TopColor": [r, g, b]}, "floats": {"_Rotation": 0},
//    "transparent": false, "doubleSided": false, "vertexColors": true}
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Material.h"
#include "engine/render/PixelImage.h"

namespace eng {

class MaterialLibrary {
 public:
  explicit MaterialLibrary(std::string contentDir) : contentDir_(std::move(contentDir)) {}

  // The named material, loading its file on first use; nullptr (logged once) when there is none.
  MaterialPtr get(const std::string& name);
  MaterialPtr find(const std::string& name) const;  // already known ones only
  void add(const MaterialPtr& material);            // under its name, replacing one
  bool contains(const std::string& name) const { return materials_.count(name) != 0; }

  // Renderers that describe their look in their own fields (colour, texture...) share one
  // material per distinct look, so a thousand identical props still draw in one call. `key`
  // spells the look; `make` builds it the first time.
  MaterialPtr lookMaterial(const std::string& key, const std::function<MaterialPtr()>& make);

  // A material from JSON (the file format above). Throws std::runtime_error with a reason.
  static MaterialPtr parse(const nlohmann::json& j, const std::string& name);

  // Textures made at run time (a picture downloaded, a generated pattern), by name; a material
  // names them like a file. Replacing one bumps its version so the GPU copy is redone.
  void setTexture(const std::string& name, PixelImage image);
  const PixelImage* texture(const std::string& name) const;
  std::uint64_t textureVersion(const std::string& name) const;

  const std::string& contentDir() const { return contentDir_; }

 private:
  struct CodeTexture {
    PixelImage image;
    std::uint64_t version = 0;
  };
  std::string contentDir_;
  std::map<std::string, MaterialPtr> materials_;
  std::map<std::string, std::weak_ptr<Material>> looks_;
  std::set<std::string> missing_;
  std::map<std::string, CodeTexture> textures_;
};

}  // namespace eng
