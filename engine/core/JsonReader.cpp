#include "engine/core/JsonReader.h"

#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace eng {
namespace {

// At most `limit` bytes of UTF-8 text, never ending inside a character: a cut through one
// would be text that no longer dumps as JSON.
std::string cutText(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// Each level writes a bracket before going down, so the depth stays below `limit`.
void appendQuote(const nlohmann::json& j, std::string& out, std::size_t limit) {
  if (out.size() >= limit) return;
  if (j.is_string()) {
    out += nlohmann::json(cutText(j.get_ref<const std::string&>(), limit)).dump();
    return;
  }
  if (!j.is_structured()) {
    out += j.dump();
    return;
  }
  const bool object = j.is_object();
  out += object ? '{' : '[';
  bool first = true;
  for (auto it = j.begin(); it != j.end() && out.size() < limit; ++it) {
    if (!first) out += ',';
    first = false;
    if (object) out += nlohmann::json(it.key()).dump() + ':';
    appendQuote(*it, out, limit);
  }
  out += object ? '}' : ']';
}

}  // namespace

namespace {

template <typename Source>
nlohmann::json parseChecked(Source&& source) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(std::forward<Source>(source));
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors and numbers past any double (1e398) alike.
    throw LoadError(std::string("not valid JSON: ") + e.what());
  }
  JsonReader::checkDepth(j);
  return j;
}

}  // namespace

nlohmann::json JsonReader::parse(std::istream& in) { return parseChecked(in); }

nlohmann::json JsonReader::parse(const std::string& text) { return parseChecked(text); }

void JsonReader::checkDepth(const nlohmann::json& j) {
  std::vector<std::pair<const nlohmann::json*, int>> open{{&j, 0}};
  while (!open.empty()) {
    auto [value, depth] = open.back();
    open.pop_back();
    if (!value->is_structured()) continue;
    if (depth >= kMaxDepth)
      throw LoadError("values nest deeper than " + std::to_string(kMaxDepth) + " levels");
    for (const auto& child : *value) open.emplace_back(&child, depth + 1);
  }
}

std::string JsonReader::quote(const nlohmann::json& j) {
  std::string out;
  appendQuote(j, out, kQuoteLength);
  if (out.size() > kQuoteLength) out = cutText(out, kQuoteLength - 3) + "...";
  return out;
}

}  // namespace eng
