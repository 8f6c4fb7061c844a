#include "engine/render/RenderShaders.h"

namespace eng {

const char* RenderShaders::surface() {
  return R"GLSL(
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform vec4 uTexST;  // xy scale, zw offset
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // The inverse transpose of a rotation-and-scale matrix is the matrix over the squared scales.
  vec3 scale2 = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                     dot(aModel[2].xyz, aModel[2].xyz));
  vNormal = mat3(aModel) * (aNormal / scale2);
  vUv = aUv * uTexST.xy + uTexST.zw;
  vColor = aColor;
  vWorld = world.xyz;
  gl_Position = uViewProj * world;
}
#endif
#ifdef FRAGMENT
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 oColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uVertexColor;
uniform float uLit;
uniform vec3 uToSun;     // unit vector towards the sun
uniform vec3 uSunColor;  // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec4 uFog;  // x mode (0 off, 1 linear, 2 exp, 3 exp2), y start, z end, w density
float fogVisibility(float d) {
  if (uFog.x < 0.5) return 1.0;
  if (uFog.x < 1.5) return clamp((uFog.z - d) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
  float k = uFog.w * d;
  if (uFog.x < 2.5) return clamp(exp(-k), 0.0, 1.0);
  return clamp(exp(-k * k), 0.0, 1.0);
}
void main() {
  vec4 base = texture(uMainTex, vUv) * uColor * mix(vec4(1.0), vColor, uVertexColor);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 lit = base.rgb * (uAmbient + uSunColor * max(dot(n, uToSun), 0.0));
  vec3 rgb = mix(base.rgb, lit, uLit);
  float f = fogVisibility(length(vWorld - uCameraPos));
  oColor = vec4(mix(uFogColor, rgb, f), base.a);
}
#endif
)GLSL";
}

const char* RenderShaders::sky() {
  return R"GLSL(
#ifdef VERTEX
uniform mat4 uInvViewProj;  // of the view without its translation
out vec3 vDir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  // Homogeneous far-plane point: linear across the screen, so it interpolates exactly.
  vDir = (uInvViewProj * vec4(p, 1.0, 1.0)).xyz;
  gl_Position = vec4(p, 1.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec3 vDir;
out vec4 oColor;
uniform sampler2D uMainTex;
uniform float uUseTexture;
uniform vec4 uTopColor;
uniform vec4 uHorizonColor;
uniform vec4 uBottomColor;
uniform float uExponent;
uniform float uRotation;  // radians about y
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uSunSize;
const float PI = 3.14159265;
void main() {
  vec3 d = normalize(vDir);
  float c = cos(uRotation), s = sin(uRotation);
  // Turning the sky by +r is looking up the direction turned by -r.
  vec3 r = vec3(c * d.x - s * d.z, d.y, s * d.x + c * d.z);
  vec3 rgb;
  if (uUseTexture > 0.5) {
    vec2 uv = vec2(atan(r.x, r.z) / (2.0 * PI) + 0.5, asin(clamp(r.y, -1.0, 1.0)) / PI + 0.5);
    rgb = texture(uMainTex, uv).rgb;
  } else if (r.y >= 0.0) {
    rgb = mix(uHorizonColor.rgb, uTopColor.rgb, pow(r.y, uExponent));
  } else {
    rgb = mix(uHorizonColor.rgb, uBottomColor.rgb, pow(-r.y, uExponent));
  }
  if (uSunSize > 0.0) {
    float a = dot(d, uToSun);
    float disc = smoothstep(cos(uSunSize), cos(uSunSize * 0.8), a);
    float glow = pow(max(a, 0.0), 64.0) * 0.35;
    rgb += uSunColor * (disc + glow);
  }
  oColor = vec4(rgb, 1.0);
}
#endif
)GLSL";
}

}  // namespace eng
