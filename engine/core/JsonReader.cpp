#include "engine/core/JsonReader.h"

#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace eng {
namespace {

// Each level writes a bracket before going down, so the depth stays below `limit`.
void appendQuote(const nlohmann::json& j, std::string& out, std::size_t limit) {
  if (out.size() >= limit) return;
  if (j.is_string()) {
    out += nlohmann::json(j.get_ref<const std::string&>().substr(0, limit)).dump();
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

nlohmann::json JsonReader::parse(std::istream& in) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors and numbers past any double (1e398) alike.
    throw LoadError(std::string("not valid JSON: ") + e.what());
  }
  checkDepth(j);
  return j;
}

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
  if (out.size() > kQuoteLength) out = out.substr(0, kQuoteLength - 3) + "...";
  return out;
}

}  // namespace eng
