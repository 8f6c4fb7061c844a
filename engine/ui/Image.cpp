/*
 * Turns an image's rectangle into textured triangles: one quad for a simple image, or a shape cut
 * down to the filled share. buildMesh settles the colour and chooses the path; buildFill clamps
 * the amount and hands over to the linear or radial builder. Vertices are described by their 0..1
 * position in the rectangle, which doubles as the texture coordinate, so a partial fill crops the
 * picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/NamedEnum.h"

namespace eng {
namespace {

UiVertex vertexAt(const UiRect& r, Vec2 t, const Color& c) { return {r.at(t), t, c}; }

// A point on the border of the square [-1, 1]^2 in direction `degrees`: radial fills sweep
// angles in the rectangle's normalised square, so a corner always lies at 45 degrees.
Vec2 squareBorder(float degrees) {
  float a = degrees * kDeg2Rad;
  Vec2 d{std::cos(a), std::sin(a)};
  // Dividing by the larger component pushes the unit vector out to the square: 45 degrees gives
  // (1, 1), not (0.71, 0.71).
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

float startAngle(int origin) {
  switch (origin) {
    case 1: return 0;     // right
    case 2: return 90;    // top
    case 3: return 180;   // left
    default: return 270;  // bottom
  }
}

}  // namespace

void FieldCodec<ImageType>::read(const nlohmann::json& j, ImageType& out, FieldContext&) {
  // As numbers only 0 and 3 match; 1 or 2 fails like an unknown name.
  readNamedEnum(j, out, {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
}

void FieldCodec<FillMethod>::read(const nlohmann::json& j, FillMethod& out, FieldContext&) {
  readNamedEnum(j, out,
                {{"Horizontal", FillMethod::Horizontal},
                 {"Vertical", FillMethod::Vertical},
                 {"Radial360", FillMethod::Radial360}});
}

void Image::buildMesh(const UiRect& rect, float, float alpha, UiMesh& out) {
  Color c = effectiveColor();
  c.a *= alpha;
  if (imageType == ImageType::Filled) {
    buildFill(rect, fillMethod, fillOrigin, fillAmount, fillClockwise, c, sprite.path, out);
    return;
  }
  out.addQuad(sprite.path, vertexAt(rect, {0, 0}, c), vertexAt(rect, {1, 0}, c),
              vertexAt(rect, {1, 1}, c), vertexAt(rect, {0, 1}, c));
}

void Image::buildFill(const UiRect& rect, FillMethod method, int origin, float amount,
                      bool clockwise, const Color& color, const std::string& texture, UiMesh& out) {
  float f = clamp01(amount);
  // An empty fill adds no geometry, and the builders can rely on f being above 0.
  if (f <= 0) return;
  switch (method) {
    case FillMethod::Horizontal: return buildLinear(rect, false, origin, f, color, texture, out);
    case FillMethod::Vertical: return buildLinear(rect, true, origin, f, color, texture, out);
    case FillMethod::Radial360: return buildRadial(rect, origin, f, clockwise, color, texture, out);
  }
}

void Image::buildLinear(const UiRect& rect, bool vertical, int origin, float f, const Color& color,
                        const std::string& texture, UiMesh& out) {
  // Origin 1 anchors the fill at the far end: f = 0.25 covers 0.75..1, while any other origin
  // covers 0..0.25.
  float lo = origin == 1 ? 1 - f : 0;
  float hi = origin == 1 ? 1 : f;
  Vec2 t0 = vertical ? Vec2{0, lo} : Vec2{lo, 0};
  Vec2 t1 = vertical ? Vec2{1, hi} : Vec2{hi, 1};
  out.addQuad(texture, vertexAt(rect, t0, color), vertexAt(rect, {t1.x, t0.y}, color),
              vertexAt(rect, t1, color), vertexAt(rect, {t0.x, t1.y}, color));
}

void Image::buildRadial(const UiRect& rect, int origin, float f, bool clockwise, const Color& color,
                        const std::string& texture, UiMesh& out) {
  float start = startAngle(origin);
  float sweep = f * 360;
  float dir = clockwise ? -1.0f : 1.0f;
  // Offsets along the sweep: the start, every corner passed on the way, the end.
  std::vector<float> offsets{0};
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Distance from the start to this corner in the sweep's direction. A clockwise quarter from
    // the top (start 90, sweep 90) keeps only the corner at 45, so the offsets become 0, 45, 90
    // and give two triangles. Without the corner, one triangle would cut straight across it.
    float o = wrapAngle360(dir * (corner - start));
    if (o > 0 && o < sweep) offsets.push_back(o);
  }
  // Corners are visited by angle, not by distance from the start, so they must be put in sweep
  // order; the leading 0 is already in place.
  std::sort(offsets.begin() + 1, offsets.end());
  offsets.push_back(sweep);
  auto vertex = [&](float offset) {
    Vec2 p = squareBorder(start + dir * offset);
    return vertexAt(rect, (p + Vec2(1)) * 0.5f, color);
  };
  UiVertex centre = vertexAt(rect, {0.5f, 0.5f}, color);
  for (size_t i = 0; i + 1 < offsets.size(); ++i) {
    if (offsets[i + 1] - offsets[i] <= 0) continue;
    out.addTriangle(texture, centre, vertex(offsets[i]), vertex(offsets[i + 1]));
  }
}

WS_REGISTER(Image) {
  t.base<Graphic>()
      .field("sprite", &Image::sprite)
      .field("imageType", &Image::imageType)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillAmount", &Image::fillAmount)
      .field("fillClockwise", &Image::fillClockwise);
}

}  // namespace eng
