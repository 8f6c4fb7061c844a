#pragma once
// The context for reading plain values with the field codecs outside a scene (materials, mesh
// data): references are refused, asset paths are not checked.
#include <string>

#include "engine/core/FieldCodec.h"

namespace eng {

class PlainFieldContext : public FieldContext {
 public:
  void defer(std::function<void()> resolve) override { resolve(); }
  GameObject& resolveObject(const std::string& path) override {
    throw LoadError("plain data cannot refer to the object '" + path + "'");
  }
  bool assetExists(const std::string&) const override { return true; }
};

}  // namespace eng
