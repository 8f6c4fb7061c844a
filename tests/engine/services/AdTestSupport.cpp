/*
 * Rewrites the live settings so that loads fill at once and shows succeed, and leaves closing to
 * the test. The taps turn an element's path into a point on screen and inject pointer events
 * there, running frames so the input system sees them.
 */
#include "engine/services/AdTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace adtest {

void makeInstant(eng::AdServices& ads) {
  auto& s = ads.simulation().settings();
  for (auto& n : s.networks)
    for (auto* k : {&n.interstitial, &n.rewardedVideo}) {
      k->fillRate = 1;
      k->latencyMin = k->latencyMax = 0;
      k->showFailureRate = 0;
      k->script.clear();
    }
  s.headlessViewer = eng::AdViewer{eng::AdViewer::Action::Player, 0};
}

bool tapElement(eng::World& world, const std::string& path) {
  eng::GameObject* g = world.findByPath(path, false);
  auto* rect = g ? g->getComponent<eng::RectTransform>() : nullptr;
  auto* input = world.system<eng::InputSystem>();
  if (!rect || !input) return false;
  auto c = rect->screenCorners();
  // Corners 0 and 2 are opposite, so their mean is the centre: (100, 50) and (300, 90) give (200,
  // 70).
  eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
  input->injectPointer({eng::PointerPhase::Down, -1, mid});
  world.frame(1.0 / 60);
  input->injectPointer({eng::PointerPhase::Up, -1, mid});
  world.frame(1.0 / 60);
  return true;
}

bool tapPanel(eng::World& world, const std::string& child) { return tapElement(world, "Advert/" + child); }

}  // namespace adtest
