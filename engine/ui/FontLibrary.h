#pragma once
// Every font the process opened (by file and pixel size) and the glyph atlas they share.
// Process-wide, like the fonts of a phone's UI: several worlds (tests) reuse the glyphs.
// Fonts come from fonts-dejavu-core unless a text names a font file under content/.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

namespace eng {

class FontLibrary {
 public:
  static FontLibrary& instance();
  ~FontLibrary();

  // The DejaVu Sans files; the folder may be changed (a phone build ships its fonts).
  static std::string defaultFontPath(bool bold);
  static void setDefaultFontFolder(const std::string& folder);

  // Null when the file cannot be opened (said once per file in the log).
  Font* get(const std::string& file, int pixelSize);
  bool available(const std::string& file);

  GlyphAtlas& atlas() { return *atlas_; }
  // Glyphs rendered so far, by every font.
  size_t glyphsRasterised() const;

 private:
  FontLibrary();
  bool ensureInit();

  bool initTried_ = false;
  bool initOk_ = false;
  std::unique_ptr<GlyphAtlas> atlas_;
  std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
  std::set<std::string> failed_;
};

}  // namespace eng
