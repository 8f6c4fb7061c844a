/*
 * Resolves a texture name to a GL texture on first use and keeps the outcome, good or bad, under
 * that name. Later calls compare only the library's version number, so an unchanged name costs a
 * lookup and a failed one is not tried again until that number changes.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/BuiltinTextures.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/PixelImage.h"

namespace eng {
namespace {

bool insideContent(const std::string& path) {
  return !path.empty() && path[0] != '/' && path.find("..") == std::string::npos;
}

}  // namespace

// The library is asked first, so a registered texture wins over a builtin or a file of the same
// name. The version is stored before the upload, so a failed upload is not repeated on every get.
bool TextureCache::load(const std::string& name, Entry& e) {
  TextureOptions mipmapped{TextureFilter::Mipmapped, TextureWrap::Repeat};
  if (const PixelImage* img = library_.texture(name)) {
    e.version = library_.textureVersion(name);
    return e.texture.create(img->width(), img->height(), img->rgba().data(), mipmapped);
  }
  PixelImage img;
  if (BuiltinTextures::isBuiltin(name)) {
    if (!BuiltinTextures::make(name, img)) {
      Log::errorf("no builtin texture '", name, "'");
      return false;
    }
    bool sharp = name == "builtin:checker" || name == "builtin:grid";
    TextureOptions o{sharp ? TextureFilter::Nearest : TextureFilter::Mipmapped, TextureWrap::Repeat};
    return e.texture.create(img.width(), img.height(), img.rgba().data(), o);
  }
  if (!insideContent(name)) {
    Log::errorf("texture path '", name, "' leaves the content folder");
    return false;
  }
  std::string error;
  if (!PixelImage::load(library_.contentDir() + "/" + name, img, &error)) {
    Log::errorf("texture: ", error);
    return false;
  }
  return e.texture.create(img.width(), img.height(), img.rgba().data(), mipmapped);
}

const GlTexture& TextureCache::get(const std::string& name) {
  if (!white_.valid()) {
    PixelImage w(1, 1, Color(1, 1, 1, 1));
    white_.create(1, 1, w.rgba().data());
  }
  if (name.empty()) return white_;
  auto [it, fresh] = textures_.try_emplace(name);
  Entry& e = it->second;
  if (fresh) {
    e.failed = !load(name, e);
  } else {
    // Registered or replaced in code since the last upload.
    std::uint64_t v = library_.textureVersion(name);
    // Version 0 counts as not registered. An entry loaded from a file keeps version 0, so
    // registering that name later replaces it here.
    if (v != 0 && v != e.version) e.failed = !load(name, e);
  }
  return e.failed ? white_ : e.texture;
}

}  // namespace eng
