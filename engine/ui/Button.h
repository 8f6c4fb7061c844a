#pragma once
// A pressable element, as the common engine's Button: while interactable (its "usable" flag,
// also switched off by a canvas group above) a tap on it (down and up on the same button)
// calls the click bindings from the scene file, then onClick's C++ listeners. Its target
// graphic is tinted for its state: normal, pressed (held with the finger still over it) or
// disabled (greyed when not interactable).
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerEnterHandler.h"
#include "engine/ui/PointerExitHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace eng {

class Graphic;

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
  WS_COMPONENT(Button)
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // null: the graphic on this object
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  std::vector<ClickBinding> clickBindings;  // "onClick" in scene files
  Event<> onClick;

  // Interactable, and no canvas group above says otherwise.
  bool isInteractable() const;
  bool isPressed() const;
  Graphic* graphic() const;
  // What a tap does: the bindings, then the listeners (whether or not interactable).
  void click();

  void onPointerDown(PointerEventData& data) override;
  void onPointerUp(PointerEventData& data) override;
  void onPointerClick(PointerEventData& data) override;
  void onPointerEnter(PointerEventData& data) override;
  void onPointerExit(PointerEventData& data) override;
  void onEnable() override;
  void onLateFrame() override;
  void onDisable() override;

  // The tint the current state asks for.
  Color stateColor() const;

 private:
  void applyTint();
  // Held by a pointer that is still over it, interactable or not.
  bool heldOver() const;

  std::set<int> pressedBy_;
  std::set<int> hoveredBy_;
};

}  // namespace eng
