#pragma once
// A delivered notification as the game shows it: a banner across the top of the screen over
// every scene canvas and pop-up, with the notification's text; tapping it opens the
// notification, its close button dismisses it. It is a persistent root, so it stays up across
// scene loads. One banner at a time; the others wait in delivery order.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/OverlayOrder.h"

namespace eng {

class GameObject;
class World;

class PushBanner {
 public:
  static constexpr int kSortOrder = OverlayOrder::kNotificationBanner;

  struct Entry {
    std::int64_t id = 0;
    std::string title;
    std::string text;
  };
  using Action = std::function<void(std::int64_t id)>;

  PushBanner(World& world, Action onTap, Action onClose);
  ~PushBanner();
  PushBanner(const PushBanner&) = delete;
  PushBanner& operator=(const PushBanner&) = delete;

  void add(Entry entry);
  void remove(std::int64_t id);
  void clear();

  // The banner's two buttons: the banner itself and its close button.
  void pressBanner();
  void pressClose();

  bool showing() const { return !entries_.empty(); }
  std::int64_t shownId() const { return entries_.empty() ? 0 : entries_.front().id; }
  GameObject* panel() const { return panel_.get(); }

 private:
  void refresh();
  void build();
  void takeDown();

  World& world_;
  Action onTap_, onClose_;
  std::deque<Entry> entries_;
  Ref<GameObject> panel_;
};

}  // namespace eng
