#pragma once
// The push service's app id used when the remote configuration names none: one id per kind of
// game, values of the push service account. A run may name another one (the app's
// WS_PUSH_APP_ID setting), which then serves every category.
#include <optional>
#include <string>

#include "game/promotion/GameCategory.h"

namespace game {

class PushAppIds {
 public:
  // Set at start-up from the app's settings; empty: the built-in ids serve.
  static std::string Override;

  // The id for a category; nullopt for a category outside the table.
  static std::optional<std::string> forCategory(GameCategory category);
  static std::optional<std::string> builtIn(GameCategory category);
  // 36 characters in the 8-4-4-4-12 hexadecimal form with hyphens.
  static bool wellFormed(const std::string& id);
};

}  // namespace game
