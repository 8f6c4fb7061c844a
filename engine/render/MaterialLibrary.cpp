/*
 * Finds materials by name, reading each from its JSON file on first request, and holds textures
 * made in code. get() tries the loaded materials, then the names known to fail, then the disk,
 * where parse() turns the file into a Material. Problems in a file are thrown as exceptions inside
 * parse() and caught in get(), which logs them and returns null. Materials kept by lookMaterial()
 * are shared only while someone still holds them.
 */
#include "engine/render/MaterialLibrary.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonReader.h"
#include "engine/core/PlainFieldContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// Decodes one value and puts the key's name in front of any LoadError, so the log shows which
// entry was wrong.
template <typename T>
T read(const nlohmann::json& j, const char* what) {
  PlainFieldContext ctx;  // material files hold plain values only
  T out{};
  try {
    FieldCodec<T>::read(j, out, ctx);
  } catch (const LoadError& e) {
    throw std::runtime_error(std::string(what) + ": " + e.what());
  }
  return out;
}

ShaderKind shaderKind(const std::string& s) {
  if (s == "lit") return ShaderKind::Lit;
  if (s == "unlit") return ShaderKind::Unlit;
  if (s == "sky") return ShaderKind::Sky;
  throw std::runtime_error("unknown shader '" + s + "' (lit, unlit or sky)");
}

// A plain string sets only the file; an object sets just the keys it has, leaving the slot's other
// values as they were.
void readTextureSlot(Material& m, const std::string& prop, const nlohmann::json& j) {
  if (j.is_string()) {
    m.setTexture(prop, j.get<std::string>());
    return;
  }
  if (!j.is_object()) throw std::runtime_error("texture '" + prop + "' must be a path or an object");
  if (j.contains("texture")) m.setTexture(prop, read<std::string>(j["texture"], "texture"));
  if (j.contains("offset")) m.setTextureOffset(prop, read<Vec2>(j["offset"], "offset"));
  if (j.contains("scale")) m.setTextureScale(prop, read<Vec2>(j["scale"], "scale"));
}

// A key newly read by parse() must be added here as well, or files using it are refused.
const std::set<std::string>& knownKeys() {
  static const std::set<std::string> keys{"shader", "color", "texture", "textureOffset",
                                          "textureScale", "textures", "colors", "floats",
                                          "transparent", "doubleSided", "vertexColors"};
  return keys;
}

}  // namespace

MaterialPtr MaterialLibrary::parse(const nlohmann::json& j, const std::string& name) {
  if (!j.is_object()) throw std::runtime_error("a material file holds one JSON object");
  JsonReader::checkDepth(j);
  // Unknown keys are an error, so a misspelt "colour" is reported instead of being ignored.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!knownKeys().count(it.key())) throw std::runtime_error("unknown key '" + it.key() + "'");
  auto m = std::make_shared<Material>(name);
  if (j.contains("shader")) m->setShader(shaderKind(read<std::string>(j["shader"], "shader")));
  if (j.contains("color")) m->setColor(read<Color>(j["color"], "color"));
  if (j.contains("texture")) m->setMainTexture(read<std::string>(j["texture"], "texture"));
  if (j.contains("textureOffset"))
    m->setTextureOffset(Material::kMainTex, read<Vec2>(j["textureOffset"], "textureOffset"));
  if (j.contains("textureScale"))
    m->setTextureScale(Material::kMainTex, read<Vec2>(j["textureScale"], "textureScale"));
  // Runs after the short keys, so a "_MainTex" entry here overrides "texture". In the same way
  // "_Color" under "colors" overrides "color".
  if (j.contains("textures"))
    for (auto& [prop, slot] : j["textures"].items()) readTextureSlot(*m, prop, slot);
  if (j.contains("colors"))
    for (auto& [prop, c] : j["colors"].items()) m->setColor(prop, read<Color>(c, "colors"));
  if (j.contains("floats"))
    for (auto& [prop, v] : j["floats"].items()) m->setFloat(prop, read<float>(v, "floats"));
  if (j.contains("transparent")) m->setTransparent(read<bool>(j["transparent"], "transparent"));
  if (j.contains("doubleSided")) m->setDoubleSided(read<bool>(j["doubleSided"], "doubleSided"));
  if (j.contains("vertexColors")) m->setVertexColors(read<bool>(j["vertexColors"], "vertexColors"));
  return m;
}

MaterialPtr MaterialLibrary::find(const std::string& name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

void MaterialLibrary::add(const MaterialPtr& material) {
  // A material of the same name is replaced in the library, but renderers holding the old pointer
  // keep the old one.
  if (material) materials_[material->name()] = material;
}

MaterialPtr MaterialLibrary::get(const std::string& name) {
  // Looked up before missing_, so a material added in code is found even if its name failed
  // earlier.
  if (auto m = find(name)) return m;
  // A name that failed once returns null without touching the disk or logging again, which matters
  // when it is asked for repeatedly.
  if (missing_.count(name)) return nullptr;
  // Names are plain: a material name never reaches outside content/materials.
  bool plain = !name.empty() && name.find("..") == std::string::npos &&
               name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
  std::string path = contentDir_ + "/materials/" + name + ".json";
  // The name test comes first, so "../suit" is refused before the file system is asked about it.
  if (!plain || !std::filesystem::is_regular_file(path)) {
    Log::errorf("material '", name, "' is not known and there is no ", path);
    missing_.insert(name);
    return nullptr;
  }
  try {
    std::ifstream in(path);
    auto m = parse(JsonReader::parse(in), name);
    // Stored only after parsing succeeds, so a half-read material never enters the library.
    materials_[name] = m;
    return m;
  } catch (const std::exception& e) {
    Log::errorf("material file ", path, ": ", e.what());
    missing_.insert(name);
    return nullptr;
  }
}

// Returns the live material for the key or calls make() for a new one. The weak pointer does not
// keep it alive: once the last holder lets go, the next call makes it again. A null from make() is
// not remembered either.
MaterialPtr MaterialLibrary::lookMaterial(const std::string& key, const std::function<MaterialPtr()>& make) {
  std::weak_ptr<Material>& slot = looks_[key];
  if (MaterialPtr m = slot.lock()) return m;
  MaterialPtr m = make();
  slot = m;
  return m;
}

void MaterialLibrary::setTexture(const std::string& name, PixelImage image) {
  CodeTexture& t = textures_[name];
  t.image = std::move(image);
  // Raised on each replacement, so a holder of an uploaded copy can compare versions and see that
  // the pixels changed.
  ++t.version;
}

// The pointer refers to the library's own image, so a later setTexture() with the same name
// changes what it shows.
const PixelImage* MaterialLibrary::texture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : &it->second.image;
}

std::uint64_t MaterialLibrary::textureVersion(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? 0 : it->second.version;
}

}  // namespace eng
