#pragma once
// A picture (a texture file under content/, or a plain colour when none is given) stretched
// over its rectangle. A filled image shows only part of itself: fillAmount 0..1 of it,
// horizontally, vertically or radially (a full turn about the centre), from an origin.
// The numbering follows the common engine's serialised data: Horizontal 0, Vertical 1,
// Radial360 4; origins Left 0 / Right 1, Bottom 0 / Top 1, and for radial fills Bottom 0,
// Right 1, Top 2, Left 3.
#include "engine/core/FieldCodec.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class ImageType { Simple = 0, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

template <>
struct FieldCodec<ImageType> {
  static void read(const nlohmann::json& j, ImageType& out, FieldContext&);
};
template <>
struct FieldCodec<FillMethod> {
  static void read(const nlohmann::json& j, FillMethod& out, FieldContext&);
};

class Image : public Graphic {
  WS_COMPONENT(Image)
 public:
  AssetPath sprite;  // empty: a plain colour
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;

  void buildMesh(const UiRect& rect, float pixelScale, float alpha, UiMesh& out) override;

  // The geometry of a fill on its own (also for tests): triangles over `rect` with texture
  // coordinates 0..1 across it.
  static void buildFill(const UiRect& rect, FillMethod method, int origin, float amount,
                        bool clockwise, const Color& color, const std::string& texture,
                        UiMesh& out);

 private:
  static void buildLinear(const UiRect& rect, bool vertical, int origin, float amount,
                          const Color& color, const std::string& texture, UiMesh& out);
  static void buildRadial(const UiRect& rect, int origin, float amount, bool clockwise,
                          const Color& color, const std::string& texture, UiMesh& out);
};

}  // namespace eng
