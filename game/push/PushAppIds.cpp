/*
 * Picks the push app id of a game category from a fixed table, which a non-empty Override replaces
 * as a whole, and checks the form of an id. The lookup does not check the form of Override, so a
 * value has to pass wellFormed before it is stored there.
 */
#include "game/push/PushAppIds.h"

#include <cctype>

namespace game {

std::string PushAppIds::Override;

namespace {

constexpr const char* kDriving = "3f1c2a7e-5b64-4d9a-9c21-7e8f04b6d1a3";
constexpr const char* kSimulation = "8a4d6e02-91c3-4f5b-b7e8-2c0d9a61f4e5";
constexpr const char* kGeneral = "c27b9e14-0d5a-4a86-8f3e-61b4d7c2a908";
constexpr const char* kRacing = "5e0f83b6-7a2c-4e19-a4d5-9b3c18e6f072";
constexpr const char* kCasual = "d96a1c5f-2e87-4b30-9f6a-0c4e7b2d5a81";
constexpr const char* kMatch3 = "71b5e2d8-4c0a-4f6e-8b93-e5a2c7f01d46";

}  // namespace

std::optional<std::string> PushAppIds::builtIn(GameCategory category) {
  switch (category) {
    case GameCategory::Driving: return kDriving;
    case GameCategory::Simulation: return kSimulation;
    case GameCategory::Action: return kGeneral;
    case GameCategory::Racing: return kRacing;
    case GameCategory::Casual: return kCasual;
    case GameCategory::Tapping: return kGeneral;
    case GameCategory::Match3: return kMatch3;
    case GameCategory::Other: return kGeneral;
  }
  // Reached by a number cast to GameCategory that matches no case.
  return std::nullopt;
}

std::optional<std::string> PushAppIds::forCategory(GameCategory category) {
  std::optional<std::string> id = builtIn(category);
  // The table is asked first, so a category outside it gets no id even while Override is set.
  if (id && !Override.empty()) return Override;
  return id;
}

bool PushAppIds::wellFormed(const std::string& id) {
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    // Hexadecimal digits of either case pass. The cast is needed because isxdigit is undefined for
    // a negative char.
    if (hyphen ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
  }
  return true;
}

}  // namespace game
