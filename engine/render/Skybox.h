#pragma once
// The sky drawn behind everything: a gradient (top, horizon, bottom colours) or a panorama
// texture (equirectangular), turned about the vertical by the material's float "_Rotation" in
// degrees. A scene names a library material ("material") or sets the colours here; the game
// turns it at run time with skybox.material()->setFloat("_Rotation", degrees).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"

namespace eng {

class Skybox : public Component {
  WS_COMPONENT(Skybox)
 public:
  static constexpr const char* kRotation = "_Rotation";
  static constexpr const char* kTopColor = "_TopColor";
  static constexpr const char* kHorizonColor = "_HorizonColor";
  static constexpr const char* kBottomColor = "_BottomColor";
  static constexpr const char* kExponent = "_Exponent";  // how fast the gradient leaves the horizon
  static constexpr const char* kSunSize = "_SunSize";    // 0: no sun disc

  std::string materialName;  // "material": a shared material of the library
  Color topColor{0.22f, 0.42f, 0.80f, 1};
  Color horizonColor{0.72f, 0.82f, 0.92f, 1};
  Color bottomColor{0.40f, 0.44f, 0.50f, 1};
  AssetPath texture;  // a panorama instead of the gradient
  float rotation = 0;
  float exponent = 0.6f;
  float sunSize = 0.04f;

  // The sky's material (the shared one when named, else its own); never null.
  MaterialPtr material();
  void setMaterial(MaterialPtr m) { material_ = std::move(m); }

  void onEnable() override;
  void onDisable() override;

 private:
  MaterialPtr material_;
};

}  // namespace eng
