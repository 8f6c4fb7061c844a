/*
 * Opens fonts on demand and keeps them until the library is destroyed, so pointers from get() stay
 * valid that long. SDL_ttf is started by the first request that needs a file opened, and every
 * font rasterises into the one atlas.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::string& fontFolder() {
  static std::string folder = "/usr/share/fonts/truetype/dejavu";
  return folder;
}

}  // namespace

FontLibrary& FontLibrary::instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() : atlas_(std::make_unique<GlyphAtlas>()) {}

FontLibrary::~FontLibrary() {
  // Each font closes its TTF handle when destroyed, which has to happen before TTF_Quit.
  fonts_.clear();
  if (initOk_) TTF_Quit();
}

std::string FontLibrary::defaultFontPath(bool bold) {
  return fontFolder() + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

void FontLibrary::setDefaultFontFolder(const std::string& folder) { fontFolder() = folder; }

bool FontLibrary::ensureInit() {
  if (!initTried_) {
    // Set before the attempt, so a failed start is tried and logged once and later calls just
    // return false.
    initTried_ = true;
    initOk_ = TTF_Init() == 0;
    if (!initOk_) Log::errorf("UI: font rendering unavailable: ", TTF_GetError());
  }
  return initOk_;
}

bool FontLibrary::available(const std::string& file) {
  std::error_code ec;
  // The error_code overload returns false on a file system error instead of throwing.
  return std::filesystem::is_regular_file(file, ec);
}

Font* FontLibrary::get(const std::string& file, int pixelSize) {
  // Done before the key is built, so sizes 0 and 1 share one font.
  if (pixelSize < 1) pixelSize = 1;
  auto key = std::make_pair(file, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  // Failures are kept by file alone: one that would not open at size 12 is not tried at 24.
  if (failed_.count(file) || !ensureInit()) return nullptr;
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
  if (!f) {
    failed_.insert(file);
    Log::errorf("UI: cannot open font ", file, ": ", TTF_GetError());
    return nullptr;
  }
  auto font = std::make_unique<Font>(f, pixelSize, *atlas_);
  Font* raw = font.get();
  fonts_.emplace(std::move(key), std::move(font));
  return raw;
}

size_t FontLibrary::glyphsRasterised() const {
  size_t n = 0;
  for (auto& [key, font] : fonts_) n += font->rasterisedCount();
  return n;
}

}  // namespace eng
