#pragma once
// Every sound of a level. Callers reach it through `obj` (or the flyer's reference) and skip
// it while the level has none.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Ingamesoundmanger : public eng::Component {
  WS_COMPONENT(Ingamesoundmanger)
 public:
  static eng::Ref<Ingamesoundmanger> obj;
  static int _Trackclipnumber;  // 0..3, kept across scenes

  void Playersound(int Number);
  void Playerstuntsound();
  void Playerhitsound();
  void Checkpointsound();
  void Completesound();
  void Stopbgsound();
  void Stopplayersound();
  void Checktracksound();

  void onCreate() override;
};

}  // namespace game
