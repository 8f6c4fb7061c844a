#pragma once
// The platform activity on a desktop. There is no embedded web view: a page opens in the
// system browser through the link policy, and "unityhideWebView" follows on the next frame, so
// the game never waits for a view that is not there. There is no exit page (the game's own
// exit confirmation serves). Toasts are an in-game queue; sharing opens the in-game share
// panel, with the link given ("FBShare") or the share link set up ("shareIt").
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/services/PlatformActivity.h"
#include "engine/services/SharePanel.h"
#include "engine/services/ToastQueue.h"

namespace eng {

class PlatformServices;
class World;

class DesktopPlatformActivity : public PlatformActivity {
 public:
  DesktopPlatformActivity(World& world, PlatformServices& services);

  bool callStatic(const std::string& method, const std::vector<std::string>& args) override;
  bool offersExitPage() const override { return false; }
  void setShareLink(const std::string& link) override { shareLink_ = link; }
  void update() override;
  void shutdown() override;

  ToastQueue& toasts() { return toasts_; }
  SharePanel& sharePanel() { return share_; }
  const std::string& shareLink() const { return shareLink_; }

 private:
  using Args = std::vector<std::string>;
  struct Method {
    std::size_t arguments;
    std::function<bool(const Args&)> run;
  };
  bool openPage(const std::string& link);

  PlatformServices& services_;
  ToastQueue toasts_;
  SharePanel share_;
  std::string shareLink_;
  std::map<std::string, Method> methods_;
};

}  // namespace eng
