#pragma once
// The games service's sign-in screen: sign in, or not now. One screen at a time; whoever
// asks while it shows waits for the same answer.
#include <functional>

#include "engine/services/GamesScreen.h"

namespace eng {

class SignInScreen : public GamesScreen {
 public:
  using Answer = std::function<void(bool signedIn)>;
  SignInScreen(World& world, Answer answer);

  // Puts the screen up unless it shows already.
  void open();
  void pressSignIn() { answer(true); }
  void pressNotNow() { answer(false); }

 private:
  void back() override { pressNotNow(); }
  void answer(bool signIn);

  Answer answer_;
};

}  // namespace eng
