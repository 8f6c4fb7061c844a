/*
 * Holds the shader list in a function-local static, so registrations in other files can add to it
 * before this file's own statics exist; callers get a sorted copy.
 */
#include "engine/render/ShaderCatalog.h"

#include <algorithm>

namespace eng {
namespace {

std::vector<ShaderCatalog::Entry>& entries() {
  static std::vector<ShaderCatalog::Entry> list;
  return list;
}

}  // namespace

void ShaderCatalog::add(std::string name, std::function<std::string()> source) {
  entries().push_back({std::move(name), std::move(source)});
}

std::vector<ShaderCatalog::Entry> ShaderCatalog::all() {
  std::vector<Entry> list = entries();
  std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return list;
}

}  // namespace eng
