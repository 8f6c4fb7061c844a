// Every panel of the level HUD and of the menu pages, laid out by the engine at a phone's and a
// desktop window's size, keeps its texts and buttons clear of each other: no caption sits under
// another element, no star or ring covers a title, and no fixed-size text is cut by its own
// rectangle. Each element that starts hidden (a board, the
// stunt button, a pop-up, a tutorial prompt) is shown in turn with the panel around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"
#include "game/LevelFixture.h"

namespace {

using eng::GameObject;
using eng::UiNode;
using eng::UiRect;

struct ScreenSize {
  int width, height;
};
const ScreenSize kScreens[] = {{1280, 720}, {2340, 1080}};

constexpr float kSlack = 0.5f;  // pixels two rectangles may share at an edge

UiRect screenBox(const UiNode& n) {
  const eng::Vec2 corners[] = {n.rect.min(), {n.rect.xMax(), n.rect.yMin()}, n.rect.max(),
                               {n.rect.xMin(), n.rect.yMax()}};
  eng::Vec2 lo{1e9f}, hi{-1e9f};
  for (eng::Vec2 c : corners) {
    eng::Vec2 p = eng::UiLayout::apply(n.toScreen, c);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return UiRect::minMax(lo, hi);
}

bool overlap(const UiRect& a, const UiRect& b) {
  float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
  float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
  return w > kSlack && h > kSlack;
}

bool isAncestor(const GameObject& a, const GameObject& b) {
  for (const eng::Transform* t = b.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &a) return true;
  return false;
}

bool related(const GameObject& a, const GameObject& b) { return isAncestor(a, b) || isAncestor(b, a); }

std::string describe(const UiNode& n) {
  UiRect r = screenBox(n);
  std::ostringstream s;
  s << n.object->path() << " [" << r.xMin() << ".." << r.xMax() << " x " << r.yMin() << ".."
    << r.yMax() << "]";
  return s.str();
}

bool draws(const UiNode& n) {
  return n.graphic && n.graphic->isActiveAndEnabled() && n.alpha > 0 && n.graphic->effectiveColor().a > 0;
}
bool isText(const UiNode& n) { return draws(n) && eng::GameObject::as<eng::Text>(n.graphic); }
bool isButton(const UiNode& n) { return n.object->getComponent<eng::Button>() != nullptr; }

// A text shows all its words: built at its size on the screen, every letter makes a glyph (a
// line taller than its rectangle is cut away whole, one too wide wraps into a cut line).
bool fits(const UiNode& n) {
  auto* t = eng::GameObject::as<eng::Text>(n.graphic);
  if (!t || t->text.empty()) return true;
  size_t letters = 0;
  for (unsigned char c : t->text) letters += (c & 0xC0) != 0x80 && c > ' ';  // not spaces or line ends
  eng::UiMesh mesh;
  t->buildMesh(n.rect, eng::UiLayout::pixelScale(n.toScreen), 1, mesh);
  return mesh.vertices().size() / 6 >= letters;
}

// The level fixture for its store and class-wide values: showing a panel runs its scripts.
class PanelLayoutContentTest : public testing_support::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    eng::WorldOptions o = defaultOptions();
    o.contentDir = WS_CONTENT_DIR;
    makeWorld(o);
  }

  // Every panel below `canvasPath`, at each screen size: the overlaps found, one per line.
  std::vector<std::string> overlapsBelow(const std::string& canvasPath) {
    GameObject& canvas = object(canvasPath);
    flags_.clear();
    rememberFlags(canvas);
    std::vector<std::string> found;
    for (const ScreenSize& size : kScreens) {
      eng::ScreenInfo screen;
      screen.width = size.width;
      screen.height = size.height;
      world().setScreen(screen);
      for (GameObject* shown : layers(canvas)) {
        restoreFlags();
        for (GameObject* g = shown; g && g != &canvas; g = parentOf(*g)) g->setActive(true);
        for (std::string& line : overlapsIn(scopeOf(*shown, canvas, screen)))
          found.push_back(std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                          shown->path() + ": " + line);
      }
    }
    restoreFlags();
    return found;
  }

 private:
  static GameObject* parentOf(GameObject& g) {
    eng::Transform* p = g.transform().parent();
    return p ? &p->gameObject() : nullptr;
  }

  void rememberFlags(GameObject& root) {
    flags_[&root] = root.activeSelf();
    for (eng::Transform* t : root.transform().children()) rememberFlags(t->gameObject());
  }
  void restoreFlags() {
    for (auto& [g, on] : flags_) g->setActive(on);
  }

  // What gets shown on its own: each panel of the canvas, and each element hidden at first.
  std::vector<GameObject*> layers(GameObject& canvas) {
    std::vector<GameObject*> out;
    for (eng::Transform* t : canvas.transform().children()) out.push_back(&t->gameObject());
    for (auto& [g, on] : flags_)
      if (!on && parentOf(*g) != &canvas) out.push_back(g);
    return out;
  }

  // The panel an element belongs to: its top panel, or the nearest full-screen pop-up with a
  // backdrop of its own around it, which is drawn over everything below it on purpose.
  GameObject& scopeOf(GameObject& shown, GameObject& canvas, const eng::ScreenInfo& screen) {
    auto& ui = *world().system<eng::UiSystem>();
    ui.updateLayout();
    for (GameObject* g = &shown; g; g = parentOf(*g)) {
      if (parentOf(*g) == &canvas) return *g;
      const UiNode* n = ui.nodeOf(*g);
      if (!flags_[g] && n && draws(*n) && coversScreen(*n, screen)) return *g;
    }
    return shown;
  }
  static bool coversScreen(const UiNode& n, const eng::ScreenInfo& screen) {
    UiRect r = screenBox(n);
    return r.xMin() <= kSlack && r.yMin() <= kSlack && r.xMax() >= screen.width - kSlack &&
           r.yMax() >= screen.height - kSlack;
  }

  // Texts and buttons that overlap one another, and texts that a later graphic draws over.
  std::vector<std::string> overlapsIn(GameObject& scope) {
    auto& ui = *world().system<eng::UiSystem>();
    ui.updateLayout();
    std::vector<const UiNode*> inside;
    for (const UiNode& n : ui.nodes())
      if (n.object == &scope || isAncestor(scope, *n.object)) inside.push_back(&n);
    std::vector<std::string> out;
    for (const UiNode* n : inside)
      if (isText(*n) && !fits(*n)) out.push_back(describe(*n) + " is cut: its words do not fit");
    for (size_t i = 0; i < inside.size(); ++i) {
      const UiNode& a = *inside[i];
      for (size_t j = i + 1; j < inside.size(); ++j) {
        const UiNode& b = *inside[j];
        if (related(*a.object, *b.object) || !overlap(screenBox(a), screenBox(b))) continue;
        bool readable = (isText(a) || isButton(a)) && (isText(b) || isButton(b));
        bool covered = isText(a) && draws(b);  // b is drawn after a
        if (readable || covered) out.push_back(describe(a) + " overlaps " + describe(b));
      }
    }
    return out;
  }

  std::map<GameObject*, bool> flags_;
};

}  // namespace

TEST_F(PanelLayoutContentTest, HudPanelsAndMenuPagesKeepTheirTextsAndButtonsApart) {
  spawn(R"({"objects": [{"template": "level_hud"}]})");
  std::vector<std::string> hud = overlapsBelow("HUD");
  EXPECT_TRUE(hud.empty()) << ::testing::PrintToString(hud);
  ASSERT_TRUE(world().loadSceneNow("Menu"));
  std::vector<std::string> menu = overlapsBelow("Canvas");
  EXPECT_TRUE(menu.empty()) << ::testing::PrintToString(menu);
}
