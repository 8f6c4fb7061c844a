#pragma once
// The desktop's share sheet: a panel over everything with the link, a button that copies it to
// the clipboard and one that opens the web sharer with the link in its address. While it shows
// it holds the pages' keys, and the back key or its close button closes it. Only a link the
// link policy accepts is shown.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/OverlayOrder.h"

namespace eng {

class GameObject;
class World;

class SharePanel {
 public:
  static constexpr int kSortOrder = OverlayOrder::kSharePanel;
  static constexpr const char* kSharerPrefix = "https://www.facebook.com/sharer/sharer.php?u=";
  static constexpr const char* kCopiedCaption = "LINK COPIED";

  explicit SharePanel(World& world);

  SharePanel(const SharePanel&) = delete;
  SharePanel& operator=(const SharePanel&) = delete;

  // False (and logged) when the link is refused or the panel already shows.
  bool open(const std::string& link);
  void close();
  // Once a frame, after input: the back key closes it.
  void update();

  // The panel's buttons.
  void pressCopy();
  void pressShare();
  void pressClose() { close(); }

  bool showing() const { return showing_; }
  const std::string& link() const { return link_; }
  std::string sharerLink() const;
  GameObject* panel() const { return panel_.get(); }
  void shutdown();

 private:
  void buildPanel();
  void holdKeys(bool on);

  World& world_;
  Ref<GameObject> panel_;
  std::string link_;
  bool showing_ = false;
};

}  // namespace eng
