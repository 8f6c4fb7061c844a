/*
 * Looks up component types by name, and a type's fields and operations likewise, with null for an
 * unknown name. Types register during static initialization, so instance() builds the registry on
 * first use, whichever source file comes first.
 */
#include "engine/core/Registry.h"

#include "engine/core/Log.h"

namespace eng {

const FieldInfo* TypeInfo::findField(const std::string& n) const {
  auto it = fields.find(n);
  return it == fields.end() ? nullptr : &it->second;
}

const OpInfo* TypeInfo::findOp(const std::string& n) const {
  auto it = ops.find(n);
  return it == ops.end() ? nullptr : &it->second;
}

bool TypeInfo::isA(const TypeInfo& other) const {
  // The walk starts at the type itself, so a type is also its own kind.
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

Registry& Registry::instance() {
  static Registry r;
  return r;
}

void Registry::add(TypeInfo* info) {
  if (byName_.count(info->name)) {
    // The first registration keeps the name.
    Log::errorf("component type registered twice: ", info->name);
    return;
  }
  byName_[info->name] = info;
}

const TypeInfo* Registry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  for (auto& [n, _] : byName_) out.push_back(n);
  return out;
}

}  // namespace eng
