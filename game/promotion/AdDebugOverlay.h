#pragma once
// A developer overlay over the game, toggled by a key: each ad network's state, both
// rotation indexes, when the next interstitial may show, and the adapters' flags. The key is
// F9 unless WS_AD_OVERLAY_KEY names another (the game's own keys B, Space, left Ctrl and
// Escape are refused).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Key.h"

namespace eng {
class Text;
}

namespace game {

class AdNetworkAdapter;

class AdDebugOverlay : public eng::Component {
  WS_COMPONENT(AdDebugOverlay)
 public:
  static constexpr eng::Key kDefaultKey = eng::Key::F9;

  eng::Ref<eng::GameObject> Panel;  // shown and hidden by the key
  eng::Ref<eng::Text> Lines;        // the report

  // The key from a name (WS_AD_OVERLAY_KEY); the default for none, an unknown name or a
  // key the game itself uses.
  static eng::Key keyFromSetting(const char* name);
  eng::Key toggleKey() const { return key_; }
  // The report as the panel shows it.
  std::string report() const;

  void onCreate() override;
  void onFrame() override;

 private:
  std::string networkLines() const;
  static std::string adapterLine(const char* label, const AdNetworkAdapter& a);

  eng::Key key_ = kDefaultKey;
};

}  // namespace game
