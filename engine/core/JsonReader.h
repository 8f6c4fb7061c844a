#pragma once
// JSON for every loader, under the limits they share: a value nested deeper than kMaxDepth is
// a load error (whoever walks it later, a copy or a message, would recurse that deep), and a
// value quoted in a message is cut short without walking all of it.
#include <cstddef>
#include <istream>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class JsonReader {
 public:
  // Content nests objects in objects in lists a few dozen levels at most.
  static constexpr int kMaxDepth = 256;
  static constexpr std::size_t kQuoteLength = 60;  // characters

  // Throws LoadError: "not valid JSON: ..." or "values nest deeper than ...".
  static nlohmann::json parse(std::istream& in);
  static nlohmann::json parse(const std::string& text);
  // Throws LoadError when a value nests deeper than kMaxDepth.
  static void checkDepth(const nlohmann::json& j);
  // The value as JSON text, at most kQuoteLength characters ("..." at the cut).
  static std::string quote(const nlohmann::json& j);
};

}  // namespace eng
