#pragma once
// Who answers the games service's screens when no person is there. Headless (tests, the
// autopilot) the setting WS_SIGNIN decides: "notnow" (the default) answers the sign-in screen
// "not now" and closes the other screens, "signin" signs in, "player" leaves every screen to
// whoever presses its buttons (a test). In a window the player presses them.
#include <optional>
#include <string_view>

namespace eng {

enum class SignInAnswer { Player, SignIn, NotNow };

// "player", "signin", "notnow"; nullopt otherwise.
std::optional<SignInAnswer> parseSignInAnswer(std::string_view text);
// The headless answer from the environment; a value that does not read is logged and the
// default stays.
SignInAnswer headlessSignInAnswerFromEnvironment();

}  // namespace eng
