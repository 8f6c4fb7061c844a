#pragma once
// Loads the control overlay: at creation an instance of the application resource "Canvas" is
// made, and half a second later `Graphicsobj` is switched on.
//
// Contract names (scene files, stored data): class `Instantiatecanvas`; fields `Graphicsobj`;
// operations `Enablenow`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Instantiatecanvas : public eng::Component {
  WS_COMPONENT(Instantiatecanvas)
 public:
  static constexpr const char* kResource = "Canvas";
  static constexpr float kEnableDelay = 0.5f;

  eng::Ref<eng::GameObject> Graphicsobj;

  void Enablenow();

  void onCreate() override;
};

}  // namespace game
