#pragma once
// The coin display: shows the stored coins each time it is shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class Checkcash : public eng::Component {
  WS_COMPONENT(Checkcash)
 public:
  static eng::Ref<Checkcash> Obj;
  eng::Ref<eng::Text> _Cashtext;

  void CheckCashNow();

  void onCreate() override;
  void onEnable() override;
  void onDestroy() override;
};

}  // namespace game
