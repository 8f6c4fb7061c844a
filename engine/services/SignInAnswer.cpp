/*
 * Turns the headless sign-in setting into an answer by exact, case-sensitive match, with "not now"
 * for whatever does not read.
 */
#include "engine/services/SignInAnswer.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {

std::optional<SignInAnswer> parseSignInAnswer(std::string_view text) {
  if (text == "player") return SignInAnswer::Player;
  if (text == "signin") return SignInAnswer::SignIn;
  if (text == "notnow") return SignInAnswer::NotNow;
  return std::nullopt;
}

SignInAnswer headlessSignInAnswerFromEnvironment() {
  const char* value = std::getenv("WS_SIGNIN");
  // An unset variable is the ordinary case, so nothing is logged for it.
  if (!value) return SignInAnswer::NotNow;
  if (auto answer = parseSignInAnswer(value)) return *answer;
  Log::errorf("WS_SIGNIN=", value, " does not read (player, signin or notnow): not now stays");
  return SignInAnswer::NotNow;
}

}  // namespace eng
