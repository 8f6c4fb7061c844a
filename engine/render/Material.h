#pragma once
// How a surface looks: a shader kind, colours, floats and textures by property name ("_Color",
// "_MainTex", "_Rotation", ...), each texture with an offset and scale. Materials are shared:
// renderers hold a shared_ptr, so changing a named material (a suit's texture) changes every
// renderer that uses it. Pure data; the renderer turns it into GL state.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace eng {

enum class ShaderKind {
  Lit,    // sun, ambient and fog
  Unlit,  // colour and texture only (still fogged)
  Sky,    // a gradient or panorama behind everything
};

struct TextureSlot {
  std::string texture;  // content-relative file, "builtin:NAME" or a name registered in code
  Vec2 offset{0};
  Vec2 scale{1};
};

class Material {
 public:
  static constexpr const char* kMainTex = "_MainTex";
  static constexpr const char* kColor = "_Color";

  explicit Material(std::string name = {}, ShaderKind shader = ShaderKind::Lit);

  const std::string& name() const { return name_; }
  ShaderKind shader() const { return shader_; }
  void setShader(ShaderKind s);
  // A fresh material with the same values (what a renderer's own copy starts from).
  std::shared_ptr<Material> clone(const std::string& newName = {}) const;

  Color color() const { return getColor(kColor, Color(1, 1, 1, 1)); }
  void setColor(const Color& c) { setColor(kColor, c); }
  Color getColor(const std::string& property, Color fallback = {}) const;
  void setColor(const std::string& property, const Color& c);

  float getFloat(const std::string& property, float fallback = 0) const;
  void setFloat(const std::string& property, float v);
  bool hasFloat(const std::string& property) const { return floats_.count(property) != 0; }

  // Texture by property; "" when none is set.
  const std::string& texture(const std::string& property = kMainTex) const;
  void setTexture(const std::string& property, const std::string& texture);
  void setMainTexture(const std::string& texture) { setTexture(kMainTex, texture); }
  Vec2 textureOffset(const std::string& property = kMainTex) const;
  void setTextureOffset(const std::string& property, const Vec2& offset);
  Vec2 textureScale(const std::string& property = kMainTex) const;
  void setTextureScale(const std::string& property, const Vec2& scale);
  const std::map<std::string, TextureSlot>& textures() const { return textures_; }

  // Alpha blended, drawn after the opaque objects, without depth writes.
  bool transparent() const { return transparent_; }
  void setTransparent(bool t);
  // Both sides drawn (leaves, flags, the inside of a ring's shell).
  bool doubleSided() const { return doubleSided_; }
  void setDoubleSided(bool d);
  // Vertex colours multiply the colour (the terrain's height bands, coloured props).
  bool vertexColors() const { return vertexColors_; }
  void setVertexColors(bool v);

  // Goes up on every change, so GPU-side caches know when to look again.
  std::uint64_t version() const { return version_; }

 private:
  void touch() { ++version_; }

  std::string name_;
  ShaderKind shader_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, TextureSlot> textures_;
  bool transparent_ = false;
  bool doubleSided_ = false;
  bool vertexColors_ = true;
  std::uint64_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
