/*
 * A process-wide flag: the first claim sets it, and later claims fail until reset clears it.
 */
#include "game/promotion/MenuSceneRequest.h"

namespace game {

bool MenuSceneRequest::claimed_ = false;

bool MenuSceneRequest::claim() {
  if (claimed_) return false;
  claimed_ = true;
  return true;
}

bool MenuSceneRequest::claimed() { return claimed_; }

void MenuSceneRequest::reset() { claimed_ = false; }

}  // namespace game
