#pragma once
// The full-screen panel of a simulated advert, drawn over every scene canvas: it names the
// network, the kind and the unit, counts the advert down in real time, shows its close button
// once allowed, and has a click-through area. While it shows, the game is suspended as a
// phone suspends an app under an advert: the game clock stands still (the time scale the
// game set is untouched, and no focus loss is sent), real-time UI goes on.
//
// One advert at a time. The panel is a persistent root of its own, so a scene load under it
// leaves it up. Headless, the viewer setting (AdViewer) acts on it; in a window the player
// presses its buttons.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/services/AdTypes.h"
#include "engine/services/AdViewer.h"
#include "engine/ui/OverlayOrder.h"

namespace eng {

class GameObject;
class World;

class AdScreen {
 public:
  static constexpr int kSortOrder = OverlayOrder::kAdvertPanel;  // above every scene canvas

  struct Advert {
    std::string network;  // the network's display name
    AdUnitKind kind = AdUnitKind::Interstitial;
    std::string unit;     // unit id, placement or app key
    float length = 15;    // seconds of real time
    float closeAfter = 5; // seconds until the close button shows
    std::optional<AdViewer> viewer;  // this advert's own viewer (a script); none: the default
  };
  enum class Moment { Opened, Ended, Clicked, Closed };
  // watchedToEnd: the advert had played its whole length by then.
  using Listener = std::function<void(Moment, bool watchedToEnd)>;

  // defaultViewer: who acts on an advert without its own viewer.
  AdScreen(World& world, AdViewer defaultViewer);
  ~AdScreen();
  AdScreen(const AdScreen&) = delete;
  AdScreen& operator=(const AdScreen&) = delete;

  // Puts the advert up and suspends the game clock; false while another one shows.
  bool open(Advert advert, Listener listener);
  // Once a frame: the countdown, the close button, the viewer's actions.
  void update();
  // The panel's buttons: close (only while it shows) and the click-through area.
  void pressClose();
  void pressClick();

  bool showing() const { return showing_; }
  bool closeShown() const { return closeShown_; }
  double elapsed() const;  // seconds of real time since it opened
  const Advert& advert() const { return advert_; }
  GameObject* panel() const { return panel_.get(); }
  void setDefaultViewer(AdViewer viewer) { defaultViewer_ = viewer; }
  // Takes the advert down without telling anyone (the world is ending).
  void shutdown();

 private:
  void buildPanel();
  void refreshTexts();
  void actAsViewer();
  void finish();
  void setText(const char* child, const std::string& text);

  World& world_;
  AdViewer defaultViewer_;
  Advert advert_;
  Listener listener_;
  Ref<GameObject> panel_;
  double openedAt_ = 0;
  bool showing_ = false;
  bool ended_ = false;
  bool closeShown_ = false;
  bool clicked_ = false;
};

}  // namespace eng
