/*
 * Turns a content folder's layer file into a name-to-number table. load finds and opens the file,
 * JsonReader parses it and parse checks each entry; an exception from either ends in load as a log
 * line and an empty table, so one bad entry drops all the names.
 */
#include "engine/core/LayerNames.h"

#include <filesystem>
#include <fstream>

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr long long kLayerCount = 32;  // as the scene format and the collision matrix have
}  // namespace

LayerNames LayerNames::load(const std::string& contentDir) {
  const std::string file = contentDir + "/" + kFile;
  std::error_code ec;
  // With the error code, a failed lookup counts as a missing file instead of throwing.
  if (!std::filesystem::exists(file, ec)) return LayerNames{};
  std::ifstream in(file);
  try {
    if (!in) throw LoadError("cannot be read");
    return parse(JsonReader::parse(in));
  } catch (const std::exception& e) {
    Log::errorf("layer names ", file, " are not used: ", e.what());
    return LayerNames{};
  }
}

LayerNames LayerNames::parse(const nlohmann::json& file) {
  if (!file.is_object() || !file.contains("layers") || !file["layers"].is_object())
    throw LoadError("wants {\"layers\": {\"NAME\": NUMBER, ...}}");
  LayerNames names;
  for (const auto& [name, number] : file["layers"].items()) {
    const bool whole = number.is_number_integer();
    // -1 sends non-integers into the range error below: 3.0 is refused although its value is
    // whole.
    const long long n = whole ? number.get<long long>() : -1;
    if (n < 0 || n >= kLayerCount)
      throw LoadError("layer '" + name + "' must be a whole number 0.." + std::to_string(kLayerCount - 1) +
                      ", not " + JsonReader::quote(number));
    names.layers_[name] = static_cast<int>(n);
  }
  return names;
}

std::optional<int> LayerNames::find(const std::string& name) const {
  auto it = layers_.find(name);
  if (it == layers_.end()) return std::nullopt;
  return it->second;
}

}  // namespace eng
