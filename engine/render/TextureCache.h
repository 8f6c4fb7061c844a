#pragma once
// GL textures by the names materials use: "builtin:NAME", a texture registered in code in the
// material library (re-uploaded when it changes), or a PNG under the content folder. A name
// that fails is logged once and drawn white.
#include <cstdint>
#include <map>
#include <string>

#include "engine/render/GlTexture.h"

namespace eng {

class MaterialLibrary;

class TextureCache {
 public:
  explicit TextureCache(MaterialLibrary& library) : library_(library) {}
  const GlTexture& get(const std::string& name);
  size_t size() const { return textures_.size(); }
  // Already loaded (or tried and failed) under this name.
  bool contains(const std::string& name) const { return textures_.count(name) != 0; }

 private:
  struct Entry {
    GlTexture texture;
    std::uint64_t version = 0;
    bool failed = false;
  };
  bool load(const std::string& name, Entry& e);

  MaterialLibrary& library_;
  std::map<std::string, Entry> textures_;
  GlTexture white_;
};

}  // namespace eng
