#pragma once
// Scene files may write a UI enum by name ("Radial360") or by its number, as the common
// engine's serialised data does. Names are listed with their numbers; anything else fails the
// load with the accepted names.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/FieldCodec.h"

namespace eng {

template <typename E>
void readNamedEnum(const nlohmann::json& j, E& out,
                   std::initializer_list<std::pair<const char*, E>> names) {
  for (const auto& [name, value] : names) {
    if ((j.is_string() && j.get<std::string>() == name) ||
        (j.is_number_integer() && j.get<int>() == static_cast<int>(value))) {
      out = value;
      return;
    }
  }
  std::string want = "one of";
  for (const auto& [name, value] : names)
    want += std::string(" ") + name + " (" + std::to_string(static_cast<int>(value)) + ")";
  detail::codecFail(want, j);
}

}  // namespace eng
