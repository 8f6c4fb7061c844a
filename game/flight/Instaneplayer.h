#pragma once
// The level's spawn point: at creation it remembers where it is (the in-level sound places its
// first source there), creates the player from a template at its pose and hides its own marker.
//
// Contract names (scene files, stored data): class `Instaneplayer`; fields `Playerprefab`;
// class-wide `_Playerpos`.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class Instaneplayer : public eng::Component {
  WS_COMPONENT(Instaneplayer)
 public:
  std::string Playerprefab;  // the template under content/templates, e.g. "flyer"
  static eng::Vec3 _Playerpos;

  void onCreate() override;
};

}  // namespace game
