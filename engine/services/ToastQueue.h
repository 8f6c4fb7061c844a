#pragma once
// Short messages at the bottom of the screen, one at a time, each shown for exactly
// kShowSeconds of real time (so they work while the game is paused). A toast equal to the one
// showing is dropped, as is one that finds kMaxWaiting already waiting; each is logged. Drawn
// above the advert panel and below the pop-ups.
#include <deque>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/OverlayOrder.h"

namespace eng {

class GameObject;
class World;

class ToastQueue {
 public:
  static constexpr double kShowSeconds = 2.0;  // real time
  static constexpr std::size_t kMaxWaiting = 3;
  static constexpr int kSortOrder = OverlayOrder::kToasts;

  explicit ToastQueue(World& world);
  ToastQueue(const ToastQueue&) = delete;
  ToastQueue& operator=(const ToastQueue&) = delete;

  void push(const std::string& text);
  // Once a frame: the showing toast's time, and the next one after it.
  void update();

  std::optional<std::string> showing() const;
  const std::deque<std::string>& waiting() const { return waiting_; }
  GameObject* panel() const { return panel_.get(); }

 private:
  void show(std::string text, double from);
  void setVisible(bool on);

  World& world_;
  Ref<GameObject> panel_;
  std::optional<std::string> showing_;
  double shownAt_ = 0;  // real-time seconds
  std::deque<std::string> waiting_;
};

}  // namespace eng
