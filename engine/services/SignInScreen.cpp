/*
 * Builds the sign-in screen from JSON and reports the player's choice to the handler given at
 * construction. Both buttons and the back action end in answer, which does nothing unless the
 * screen shows.
 */
#include "engine/services/SignInScreen.h"

#include "engine/core/Log.h"
#include "engine/services/GamesPanelJson.h"

namespace eng {

namespace {

nlohmann::json signInFile() {
  namespace P = GamesPanelJson;
  return P::screen("Sign-in screen", {1120, 600},
                   {P::text("Title", "SIGN IN", {0, 205}, {1000, 100}, 64, P::kTitleColor),
                    P::text("Note", "Sign in to keep your achievements and post your best score on the leaderboard.",
                            {0, 60}, {960, 150}, 38, P::kNoteColor, "MiddleCenter", false),
                    P::button("Sign in button", "SIGN IN", {-240, -170}, {420, 120}, P::kActionColor),
                    P::button("Not now button", "NOT NOW", {240, -170}, {420, 120}, P::kQuietColor)});
}

}  // namespace

SignInScreen::SignInScreen(World& world, Answer answer) : GamesScreen(world, "sign-in screen"), answer_(std::move(answer)) {}

void SignInScreen::open() {
  // A repeated request keeps the screen that is up, so the buttons are not wired twice.
  if (showing()) return;
  show(signInFile());
  onPress("Panel/Sign in button", [this] { pressSignIn(); });
  onPress("Panel/Not now button", [this] { pressNotNow(); });
  Log::info("games: the sign-in screen shows");
}

void SignInScreen::answer(bool signIn) {
  if (!showing()) return;
  // Hidden before the handler runs, so a handler that opens the screen again does not have the new
  // one hidden after it.
  hide();
  Log::infof("games: the sign-in screen was answered ", signIn ? "sign in" : "not now");
  if (answer_) answer_(signIn);
}

}  // namespace eng
