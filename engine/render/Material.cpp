/*
 * Stores a surface's values by property name and counts changes to them. Getters return a fallback
 * for a property that was never set and do not create it, while setters create it on demand. Every
 * setter goes through touch(), which raises the version even if the value is the same.
 */
#include "engine/render/Material.h"

namespace eng {

Material::Material(std::string name, ShaderKind shader) : name_(std::move(name)), shader_(shader) {}

std::shared_ptr<Material> Material::clone(const std::string& newName) const {
  auto m = std::make_shared<Material>(*this);
  m->name_ = newName.empty() ? name_ + " (copy)" : newName;
  // The count starts over, so a cache must tell materials apart by more than their version. An
  // empty newName turns "Suit" into "Suit (copy)".
  m->version_ = 1;
  return m;
}

void Material::setShader(ShaderKind s) {
  shader_ = s;
  touch();
}

Color Material::getColor(const std::string& property, Color fallback) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? fallback : it->second;
}

void Material::setColor(const std::string& property, const Color& c) {
  colors_[property] = c;
  touch();
}

float Material::getFloat(const std::string& property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

void Material::setFloat(const std::string& property, float v) {
  floats_[property] = v;
  touch();
}

const std::string& Material::texture(const std::string& property) const {
  // A static empty string gives the returned reference something lasting to point at when the
  // property is absent.
  static const std::string none;
  auto it = textures_.find(property);
  return it == textures_.end() ? none : it->second.texture;
}

void Material::setTexture(const std::string& property, const std::string& texture) {
  textures_[property].texture = texture;
  touch();
}

Vec2 Material::textureOffset(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? Vec2(0) : it->second.offset;
}

void Material::setTextureOffset(const std::string& property, const Vec2& offset) {
  // Creates the slot if needed, so textures() can hold an entry with an offset but no texture name
  // yet.
  textures_[property].offset = offset;
  touch();
}

Vec2 Material::textureScale(const std::string& property) const {
  auto it = textures_.find(property);
  // The fallback is 1, matching a new slot's default; 0 would collapse the picture to a single
  // point.
  return it == textures_.end() ? Vec2(1) : it->second.scale;
}

void Material::setTextureScale(const std::string& property, const Vec2& scale) {
  textures_[property].scale = scale;
  touch();
}

void Material::setTransparent(bool t) {
  transparent_ = t;
  touch();
}

void Material::setDoubleSided(bool d) {
  doubleSided_ = d;
  touch();
}

void Material::setVertexColors(bool v) {
  vertexColors_ = v;
  touch();
}

}  // namespace eng
