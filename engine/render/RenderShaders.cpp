/*
 * Builds the GLSL source of the surface and sky shaders and registers each variant by name. A
 * variant is a shared body with a few #define lines in front, so choices such as the fog kind cost
 * no branch while drawing. Each body holds both stages, and its main() functions appear only when
 * VERTEX or FRAGMENT is defined ahead of it. The names of uniforms and the attribute locations are
 * the contract with the code that draws.
 */
#include "engine/render/RenderShaders.h"

#include "engine/render/ShaderCatalog.h"

namespace eng {

// The defines must come before the body, which tests them with #if. surface(2, false) starts with
// FOG_MODE 2 and TEXTURED 0, giving exponential fog and no texture lookup.
std::string RenderShaders::surface(int fogMode, bool textured) {
  return "#define FOG_MODE " + std::to_string(fogMode) + "\n#define TEXTURED " + (textured ? "1" : "0") + "\n" +
         surfaceBody();
}

std::string RenderShaders::sky(SkyPart part) {
  // Exactly one part is defined. The body tests for the panorama and the sun, and treats whatever
  // is left as the dome.
  const char* define = part == SkyPart::Panorama ? "#define SKY_PANORAMA 1\n"
                       : part == SkyPart::Sun    ? "#define SKY_SUN 1\n"
                                                 : "#define SKY_DOME 1\n";
  // One side has to be a std::string, since two C strings cannot be added.
  return define + std::string(skyBody());
}

// Normals are divided by the squared scale before the model matrix multiplies them by the scale,
// which leaves them divided by it once: with a scale of 2 along x, a normal's x of 1 becomes 1 / 4
// * 2 = 0.5. This relies on a model matrix without shear. The fragment stage normalizes the
// result, as neither this step nor interpolation keeps unit length, and turns it round on back
// faces so both sides are lit.
const char* RenderShaders::surfaceBody() {
  // Linear fog from 10 to 50 at distance 20 leaves (50 - 20) / (50 - 10) = 0.75 of the surface
  // visible; the 1e-4 floor avoids a division by zero when start and end are equal. uVertexColor
  // and uLit are blend weights: at 0 the vertex colour or the lighting has no effect, at 1 it
  // applies in full.
  return R"GLSL(
// A software rasteriser pays for every operation per pixel, so what is linear across a triangle
// (the tint) or nearly so (the fog) is worked out per vertex, and a surface with no texture
// (TEXTURED 0) samples none.
uniform vec4 uColor;
uniform float uVertexColor;
uniform float uLit;
uniform vec3 uToSun;     // unit vector towards the sun
uniform vec3 uSunColor;  // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec4 uFog;  // y start, z end, w density
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform vec4 uTexST;  // xy scale, zw offset
out vec2 vUv;
out vec4 vTint;  // material colour times vertex colour
out vec3 vNormal;
out float vFog;  // 0..1: how much of the surface shows through the fog
// The fog kind is compiled in (FOG_MODE 0 off, 1 linear, 2 exp, 3 exp2).
float fogVisibility(float d) {
#if FOG_MODE == 1
  return clamp((uFog.z - d) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
  return clamp(exp(-uFog.w * d), 0.0, 1.0);
#elif FOG_MODE == 3
  float k = uFog.w * d;
  return clamp(exp(-k * k), 0.0, 1.0);
#else
  return 1.0;
#endif
}
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // The inverse transpose of a rotation-and-scale matrix is the matrix over the squared scales.
  vec3 scale2 = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                     dot(aModel[2].xyz, aModel[2].xyz));
  vNormal = mat3(aModel) * (aNormal / scale2);
  vTint = uColor * mix(vec4(1.0), aColor, uVertexColor);
  vUv = aUv * uTexST.xy + uTexST.zw;
  vFog = fogVisibility(length(world.xyz - uCameraPos));
  gl_Position = uViewProj * world;
}
#endif
#ifdef FRAGMENT
in vec2 vUv;
in vec4 vTint;
in vec3 vNormal;
in float vFog;
out vec4 oColor;
uniform sampler2D uMainTex;
void main() {
#if TEXTURED
  vec4 base = texture(uMainTex, vUv) * vTint;
#else
  vec4 base = vTint;
#endif
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 rgb = base.rgb * mix(vec3(1.0), uAmbient + uSunColor * max(dot(n, uToSun), 0.0), uLit);
#if FOG_MODE != 0
  rgb = mix(uFogColor, rgb, vFog);
#endif
  oColor = vec4(rgb, base.a);
}
#endif
)GLSL";
}

// The panorama needs no vertex data: vertex numbers 0, 1 and 2 give the corners (-1, -1), (3, -1)
// and (-1, 3), one triangle that covers the screen. Every part puts z equal to w, which is depth
// 1, so a strict less-than depth test against a buffer cleared to 1 would reject the sky.
const char* RenderShaders::skyBody() {
  // With no turn, uRotation is (1, 0), and looking along +z reads the middle of the picture, +x
  // reads u = 0.75 and straight up reads v = 1. The clamp before asin guards against a length
  // rounded just above 1. For the sun, cosines grow towards the centre, so the outer edge is the
  // smaller value and comes first in smoothstep. uGlowEdge must stay below 1, as the glow divides
  // by 1 - uGlowEdge.
  return R"GLSL(
// SKY_DOME: a sphere round the camera with the gradient worked out per vertex, so a pixel of
// sky costs next to nothing. SKY_PANORAMA: a full-screen triangle looking up a picture.
// SKY_SUN: a small patch round the sun's direction, added on top.
uniform mat4 uViewProj;     // of the view without its translation
uniform mat4 uInvViewProj;  // its inverse (panorama)
uniform vec4 uTopColor;
uniform vec4 uHorizonColor;
uniform vec4 uBottomColor;
uniform float uExponent;
uniform vec2 uRotation;  // cos and sin of the turn about y
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec2 uSunDisc;   // cos of the disc's outer and inner edge
uniform float uGlowEdge; // cos of the glow's outer edge
uniform sampler2D uMainTex;
const float PI = 3.14159265;
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;  // a unit direction (dome and sun)
out vec3 vDir;
out vec3 vColor;
void main() {
#ifdef SKY_PANORAMA
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  // Homogeneous far-plane point: linear across the screen, so it interpolates exactly.
  vDir = (uInvViewProj * vec4(p, 1.0, 1.0)).xyz;
  vColor = vec3(0.0);
  gl_Position = vec4(p, 1.0, 1.0);
#else
  vDir = aPosition;
  // A gradient about the vertical looks the same however it is turned.
  vec3 far = aPosition.y >= 0.0 ? uTopColor.rgb : uBottomColor.rgb;
  vColor = mix(uHorizonColor.rgb, far, pow(abs(aPosition.y), uExponent));
  gl_Position = (uViewProj * vec4(aPosition, 1.0)).xyww;  // on the far plane
#endif
}
#endif
#ifdef FRAGMENT
in vec3 vDir;
in vec3 vColor;
out vec4 oColor;
void main() {
#if defined(SKY_PANORAMA)
  vec3 d = normalize(vDir);
  // Turning the sky by +r is looking up the direction turned by -r.
  vec3 r = vec3(uRotation.x * d.x - uRotation.y * d.z, d.y, uRotation.y * d.x + uRotation.x * d.z);
  vec2 uv = vec2(atan(r.x, r.z) / (2.0 * PI) + 0.5, asin(clamp(r.y, -1.0, 1.0)) / PI + 0.5);
  oColor = vec4(texture(uMainTex, uv).rgb, 1.0);
#elif defined(SKY_SUN)
  float a = dot(normalize(vDir), uToSun);
  float glow = clamp((a - uGlowEdge) / (1.0 - uGlowEdge), 0.0, 1.0);
  glow *= glow;
  oColor = vec4(uSunColor * (smoothstep(uSunDisc.x, uSunDisc.y, a) + 0.35 * glow * glow), 1.0);
#else
  oColor = vec4(vColor, 1.0);
#endif
}
#endif
)GLSL";
}

}  // namespace eng

// Four fog kinds, with and without a texture, make eight surface shaders, and the sky adds three.
// The fog number must agree with the name by hand: 0 off, 1 linear, 2 exp, 3 exp2. The "plain"
// names are the untextured ones.
WS_REGISTER_SHADER(surface_fog_off, "surface_fog_off", [] { return eng::RenderShaders::surface(0, true); })
WS_REGISTER_SHADER(surface_fog_linear, "surface_fog_linear", [] { return eng::RenderShaders::surface(1, true); })
WS_REGISTER_SHADER(surface_fog_exp, "surface_fog_exp", [] { return eng::RenderShaders::surface(2, true); })
WS_REGISTER_SHADER(surface_fog_exp2, "surface_fog_exp2", [] { return eng::RenderShaders::surface(3, true); })
WS_REGISTER_SHADER(surface_plain_fog_off, "surface_plain_fog_off", [] { return eng::RenderShaders::surface(0, false); })
WS_REGISTER_SHADER(surface_plain_fog_linear, "surface_plain_fog_linear",
                   [] { return eng::RenderShaders::surface(1, false); })
WS_REGISTER_SHADER(surface_plain_fog_exp, "surface_plain_fog_exp", [] { return eng::RenderShaders::surface(2, false); })
WS_REGISTER_SHADER(surface_plain_fog_exp2, "surface_plain_fog_exp2",
                   [] { return eng::RenderShaders::surface(3, false); })
WS_REGISTER_SHADER(sky_dome, "sky_dome", [] { return eng::RenderShaders::sky(eng::SkyPart::Dome); })
WS_REGISTER_SHADER(sky_panorama, "sky_panorama", [] { return eng::RenderShaders::sky(eng::SkyPart::Panorama); })
WS_REGISTER_SHADER(sky_sun, "sky_sun", [] { return eng::RenderShaders::sky(eng::SkyPart::Sun); })
