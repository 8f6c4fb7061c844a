#pragma once
// The tutorial of levels 1 and 2. Hooks elsewhere reach it through `obj` and skip it while the
// level has none.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Helpscript : public eng::Component {
  WS_COMPONENT(Helpscript)
 public:
  static eng::Ref<Helpscript> obj;
  int Levelnumber = 1;
  int Helpcount = 0;  // 0 start, 1 after the first trigger event, 2 done

  void Showlevel1help(int n);
  void Showlevel2help(int n);

  void onCreate() override;
};

}  // namespace game
