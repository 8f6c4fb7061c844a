/*
 * Loads terrain samples from a 16-bit grey PNG and scales them to heights. load() reads the file,
 * checks it, inspects the header and only then decodes, filling the output once everything has
 * passed, so a failed load leaves it unchanged. heights() then maps the stored samples onto any
 * range without altering them.
 */
#include "engine/render/HeightMap.h"

#include <stb/stb_image.h>

#include <utility>

#include "engine/render/PngFile.h"

namespace eng {
namespace {

constexpr int kSampleBits = 16;

// Returns false so that callers can report and leave in one statement; a null error is allowed.
bool fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

std::string describe(const PngFile::Header& h) {
  // Indexed by the PNG colour type; 1 and 5 are not defined by the format.
  const char* kinds[] = {"grey", "?", "RGB", "palette", "grey and alpha", "?", "RGBA"};
  const char* kind = h.colourType >= 0 && h.colourType <= 6 ? kinds[h.colourType] : "?";
  return "a " + std::to_string(h.bitDepth) + "-bit " + kind + " picture (a height map is " +
         std::to_string(kSampleBits) + "-bit grey)";
}

}  // namespace

bool HeightMap::load(const std::string& path, HeightMap& out, std::string* error) {
  std::vector<unsigned char> file;
  if (!PngFile::read(path, file)) return fail(error, "cannot be read");
  if (std::string fault = PngFile::fault(file, kMaxSide); !fault.empty()) return fail(error, fault);
  const PngFile::Header header = PngFile::header(file);
  // stb_image would widen an 8-bit picture to 16 bits without complaint, so the depth must be
  // checked here.
  if (header.bitDepth != kSampleBits || header.colourType != PngFile::kGrey)
    return fail(error, describe(header));
  int w = 0, h = 0, channels = 0;
  // The thread-local flip keeps other users of stb_image unaffected.
  stbi_set_flip_vertically_on_load_thread(1);
  stbi_us* data = stbi_load_16_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &channels, 1);
  stbi_set_flip_vertically_on_load_thread(0);
  if (!data) return fail(error, std::string("undecodable: ") + stbi_failure_reason());
  const bool asDeclared = w == static_cast<int>(header.width) && h == static_cast<int>(header.height);
  if (asDeclared) {
    out.width_ = w;
    out.height_ = h;
    out.samples_.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h));
  }
  stbi_image_free(data);
  return asDeclared || fail(error, "decoded to another size than its header says");
}

std::vector<float> HeightMap::heights(float low, float high) const {
  std::vector<float> out(samples_.size());
  // Worked in double to keep all 16 bits: from -10 to 55.535 the step is 0.001, so sample 10000
  // gives 0 and 65535 gives 55.535.
  const double step = (static_cast<double>(high) - low) / kTop;
  for (size_t i = 0; i < samples_.size(); ++i) out[i] = static_cast<float>(low + samples_[i] * step);
  return out;
}

}  // namespace eng
