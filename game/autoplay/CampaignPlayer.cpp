/*
 * Walks the game from screen to screen with injected pointer events, taking one decision per call
 * of update. A finger still down is dealt with first, then a pop-up, then the level, then the
 * menu, and the first that applies takes the call. These steps share tapWhenStill, which finds a
 * button by its operation and presses it once it has come to rest. The candidate button, its point
 * and the frame counters serve one tap at a time, and they count calls, so update has to run once
 * per frame.
 */
#include "game/autoplay/CampaignPlayer.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/Autopilot.h"
#include "game/frontend/Levelselection.h"
#include "game/frontend/Menupage.h"
#include "game/frontend/Upgradepage.h"
#include "game/level/LevelOutcome.h"
#include "game/level/UIcontrol.h"
#include "game/promotion/CoinsAddedPopUp.h"
#include "game/promotion/MenuAdPage.h"
#include "game/promotion/RatePage.h"
#include "game/promotion/SharePage.h"
#include "game/promotion/WelcomeGiftPage.h"

namespace game {

namespace {

constexpr int kStillFrames = 12;  // a button that has not moved for this long has come to rest
constexpr int kTapFrames = 2;     // down, then up this many frames later

// A negative `arg` accepts the operation whatever its argument. Otherwise the binding must hold an
// int of that value: for `arg` 3, a binding that holds another type is passed over.
bool bindsTo(const eng::Button& b, const std::string& op, int arg) {
  for (const auto& binding : b.clickBindings) {
    if (binding.op != op) continue;
    if (arg < 0) return true;
    if (const int* a = std::get_if<int>(&binding.arg); a && *a == arg) return true;
  }
  return false;
}

// A button still growing in is too small to hit yet.
bool fullSize(eng::Button& b) {
  // A button without a RectTransform counts as not full size, so tapWhenStill never presses one at
  // the zero point that middle falls back to.
  auto* rect = b.gameObject().getComponent<eng::RectTransform>();
  return rect && std::abs(rect->transform().localScale().x - 1) < 1e-3f && std::abs(rect->transform().localScale().y - 1) < 1e-3f;
}

eng::Vec2 middle(eng::Button& b) {
  auto* rect = b.gameObject().getComponent<eng::RectTransform>();
  if (!rect) return eng::Vec2{0};
  auto c = rect->screenCorners();
  // Corners 0 and 2 are taken as opposite ones: (100, 40) and (300, 100) give (200, 70).
  return (c[0] + c[2]) * 0.5f;
}

}  // namespace

CampaignPlayer::CampaignPlayer(int levels, std::function<void(const std::string&)> print)
    : levels_(levels), print_(std::move(print)) {}

// Apart from `levels`, which is echoed as given, the values come from the current store and not
// from this object's own counts.
std::string CampaignPlayer::summary(int levels) {
  auto& store = eng::Store::current();
  return "campaign: levels=" + std::to_string(levels) +
         " unlocked=" + std::to_string(store.getInt(Menupage::Totallevelsunlocked)) +
         " coins=" + std::to_string(store.getInt(Menupage::Totalcashavailable)) +
         " suits=" + store.getString(Menupage::Totalupgradeunlocked);
}

CampaignPlayer::State CampaignPlayer::update(eng::World& world) {
  if (state_ != State::Playing) return state_;
  auto* input = world.system<eng::InputSystem>();
  // The release comes before everything else, so a page that changes under the finger cannot leave
  // the pointer down. tapWhenStill sets releaseIn_ to 1: the next call lowers it to 0, the one
  // after sends Up and leaves it at -1.
  if (releaseIn_ >= 0) {
    // A finger is down on the last tap's button: lift it where it went down.
    if (releaseIn_-- == 0 && input) input->injectPointer({eng::PointerPhase::Up, -1, lastPoint_});
    return state_;
  }
  if (onPopUp(world)) return state_;
  // The level wins when both objects exist. With neither there, the call does nothing and the next
  // one looks again.
  if (UIcontrol::obj) inLevel(world);
  else if (Menupage::Obj) inMenu(world);
  return state_;
}

// A pop-up covers the game: the welcome gift is claimed, every other one closed.
bool CampaignPlayer::onPopUp(eng::World& world) {
  auto shownObject = [](const eng::Component* page) -> eng::GameObject* {
    return page && page->gameObject().activeInHierarchy() ? &page->gameObject() : nullptr;
  };
  if (eng::GameObject* gift = shownObject(WelcomeGiftPage::instance.get())) {
    // Returns true even while the button is still settling, so nothing behind the pop-up is tapped
    // and no level result is read meanwhile.
    tapWhenStill(world, "claimBtnClick", -1, gift);
    return true;
  }
  const eng::Component* pages[] = {CoinsAddedPopUp::instance.get(), RatePage::instance.get(),
                                   SharePage::instance.get(), MenuAdPage::instance.get()};
  for (const eng::Component* page : pages) {
    if (eng::GameObject* shown = shownObject(page)) {
      tapWhenStill(world, "Close", -1, shown);
      return true;
    }
  }
  return false;
}

void CampaignPlayer::inLevel(eng::World& world) {
  if (!world.findComponent<Autopilot>(true) && !reported_)
    world.createObject("Autopilot").addComponent<Autopilot>();
  LevelOutcome outcome = LevelOutcome::read(world);
  if (outcome.kind == LevelOutcome::Kind::Complete) {
    // The panel stays up for many frames while its button settles; reported_ makes the result
    // print and count once.
    if (!reported_) {
      print_(outcome.line());
      reported_ = true;
      ++completed_;
      // The allowance for failures belongs to a single level, so a completion starts it afresh.
      failures_ = 0;
    }
    tapWhenStill(world, "Nextbtnclicked");
  } else if (outcome.kind == LevelOutcome::Kind::Fail) {
    if (!reported_) {
      print_(outcome.line());
      reported_ = true;
      // With kRetries at 3, counted failures one to three go on to the retry button and the fourth
      // ends the run.
      if (++failures_ > kRetries) {
        state_ = State::Failed;
        return;
      }
    }
    tapWhenStill(world, "Retrybuttonclicked");
  }
}

void CampaignPlayer::inMenu(eng::World& world) {
  reported_ = false;
  // Tested here and not in inLevel, so the last level's panel is still tapped through before the
  // run ends.
  if (completed_ >= levels_) {
    state_ = State::Done;
    return;
  }
  if (Upgradepage::Obj && Upgradepage::Obj->gameObject().activeInHierarchy()) {
    tapWhenStill(world, "Gogolevelnow");
  } else if (Levelselection::Obj && Levelselection::Obj->gameObject().activeInHierarchy()) {
    int open = eng::Store::current().getInt(Menupage::Totallevelsunlocked);
    // At least 1, because std::clamp needs its lower bound not to exceed the upper one. With 20
    // levels, a stored 0 selects level 1 and a stored 21 selects level 20.
    int count = std::max(1, static_cast<int>(Levelselection::Obj->Alllevels.size()));
    tapWhenStill(world, "Selectnow", std::clamp(open, 1, count));
  } else if (Menupage::Obj->gameObject().activeInHierarchy()) {
    tapWhenStill(world, "Levelsopen");
  }
}

// Takes the first match in the order of the world's roots. Hidden or non-interactable buttons are
// passed over, so the same operation may also be bound on a page that is not showing.
eng::Button* CampaignPlayer::findButton(eng::World& world, const std::string& op, int arg, eng::GameObject* within) {
  auto search = [&](eng::GameObject& root) -> eng::Button* {
    for (eng::Button* b : root.getComponentsInChildren<eng::Button>())
      if (b->gameObject().activeInHierarchy() && b->isInteractable() && bindsTo(*b, op, arg)) return b;
    return nullptr;
  };
  if (within) return search(*within);
  for (eng::GameObject* root : world.roots())
    if (eng::Button* b = search(*root)) return b;
  return nullptr;
}

void CampaignPlayer::tapWhenStill(eng::World& world, const std::string& op, int arg, eng::GameObject* within) {
  eng::Button* b = findButton(world, op, arg, within);
  if (!b || !fullSize(*b)) {
    // Losing sight of the button restarts the wait, so the still frames have to be consecutive.
    candidate_.reset();
    return;
  }
  eng::Vec2 p = middle(*b);
  // Distance is measured from the point where the wait began, not from the last frame, so a slow
  // drift adds up and restarts the count too.
  if (candidate_.get() != b || glm::distance(p, lastPoint_) > 0.5f) {
    candidate_ = b;
    lastPoint_ = p;
    stillFrames_ = 0;
    return;
  }
  // The first sight sets the count to 0, so the press falls on the twelfth further call that finds
  // the button in place.
  if (++stillFrames_ < kStillFrames) return;
  if (auto* input = world.system<eng::InputSystem>()) input->injectPointer({eng::PointerPhase::Down, -1, p});
  releaseIn_ = kTapFrames - 1;
  // Forgetting the button makes a second tap on it wait through the full rest again, should the
  // first have changed nothing.
  candidate_.reset();
  stillFrames_ = 0;
}

}  // namespace game
