#pragma once
// One screen of the games service over everything else (eng::OverlayOrder::kSignIn): a
// persistent root of its own, so a scene load under it leaves it up. While it shows it holds
// the pages' keys, and the back key is its own (it closes it, or answers as the screen says).
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace eng {

class GameObject;
class World;

class GamesScreen {
 public:
  GamesScreen(World& world, std::string label);
  virtual ~GamesScreen();
  GamesScreen(const GamesScreen&) = delete;
  GamesScreen& operator=(const GamesScreen&) = delete;

  bool showing() const { return showing_; }
  // The frame it came up in: a headless answer waits for a later one.
  long long shownFrame() const { return shownFrame_; }
  GameObject* root() const { return root_.get(); }
  // Once a frame, at its start: the back key.
  void update();
  // Takes the screen down and gives the keys back.
  void hide();
  // The world is ending: lets go of the screen without destroying anything.
  void forget();

 protected:
  // Puts up the objects of `file` (its one root) and holds the keys.
  void show(const nlohmann::json& file);
  void onPress(const std::string& path, std::function<void()> fn);
  void setText(const std::string& path, const std::string& text);
  virtual void back() { hide(); }

  World& world_;

 private:
  void holdKeys(bool held);

  std::string label_;
  Ref<GameObject> root_;
  bool showing_ = false;
  long long shownFrame_ = -1;
};

}  // namespace eng
