#include "platform/render/gl/GlSceneShaders.h"

namespace engine::gl {

namespace {

// Low: albedo textures, every light worked out at the vertices, fog, tone map and vignette.
// Medium: and the cavities of joints and mortar (the albedo's alpha), film grain.
// High: and the lights that move or flicker (and every light on a moving thing) per pixel, normal maps bending the
// vertex light and lighting the per-pixel lights, the highlight by the surface's roughness, the current area's main
// lamp per pixel with its shadow map, and the view drawn in linear light for the glow of emissive surfaces (the tone
// map moves to the last full-screen pass). Every preset samples the nearest mip level bilinear: on a software
// rasteriser trilinear filtering cost a tenth of a High frame for a blur few players would see, and a second texture
// fetch is what it feels most, so only High makes one.
std::string Features(Quality quality, bool torch = false) {
  std::string defines;
  if (torch) defines += "#define TORCH 1\n";
  if (quality != Quality::Low) defines += "#define CAVITIES 1\n#define GRAIN 1\n";
  if (PixelLightsOn(quality)) defines += "#define PIXEL_LIGHTS 1\n";
  if (quality == Quality::High) defines += "#define NORMAL_MAPS 1\n#define SHADOWS 1\n";
  return defines;
}

// The end of every pixel of the 3D view: exposure with a soft shoulder (lamps and stars keep
// their colour instead of clipping white), a gentle vignette and a fine grain that moves. Drawn
// in linear light (for the glow), the 3D view's shaders leave this to the last pass.
const char* kFinish = R"(
uniform vec2 uScreen;
uniform float uExposure;
uniform float uFrame;
vec3 ToneMap(vec3 colour) {
  // 1 - e^-x with e^x as its first four terms: the same curve within a few percent, and a
  // software rasteriser works out a reciprocal far faster than three exponentials.
  vec3 x = colour * uExposure;
  vec3 mapped = vec3(1.0) - vec3(1.0) / (vec3(1.0) + x * (vec3(1.0) + x * (vec3(0.5) + x * (1.0 / 6.0))));
  vec2 p = gl_FragCoord.xy / uScreen - 0.5;
  mapped *= 1.0 - 0.35 * dot(p, p);
#ifdef GRAIN
  // Interleaved gradient noise: a multiply and two fracts, no sine.
  vec2 q = gl_FragCoord.xy + uFrame * vec2(5.588, 3.239);
  float n = fract(52.9829189 * fract(dot(q, vec2(0.06711056, 0.00583715))));
  mapped += (n - 0.5) * 0.018;
#endif
  return mapped;
}
#ifdef LINEAR_TARGET
vec3 Finish(vec3 colour) { return colour; }
#else
vec3 Finish(vec3 colour) { return ToneMap(colour); }
#endif
)";

// How a light reaches a point, the same at a vertex and at a pixel.
const char* kLightMaths = R"(
// A highlight's falloff, x^n without pow (Schlick's form): the same spot, no log and exp per pixel.
float Highlight(float x, float n) { return x / (n - n * x + x); }
// A little wrap-around keeps the unlit side of furniture from going flat black.
float Diffuse(vec3 n, vec3 toLight) { return clamp((dot(n, toLight) + 0.25) * 0.8, 0.0, 1.0); }
vec3 TowardLight(vec3 world, vec4 position, vec3 direction) {
  return position.w == 0.0 ? -direction : normalize(position.xyz - world);
}
vec3 Reach(vec3 world, vec4 position, vec3 colour, vec3 direction, vec3 cone) {
  if (position.w == 0.0) return colour;
  vec3 d = position.xyz - world;
  float dist = length(d);
  float x = min(dist / cone.x, 1.0);
  float reach = (1.0 - x * x) * (1.0 - x * x);
  if (cone.y > -1.0) reach *= smoothstep(cone.y, cone.z, dot(-d / max(dist, 1e-4), direction));
  return colour * reach;
}
)";

// The lights that stay still are worked out at the vertices (boxes and planes come finely split
// for it), so each pixel only blends; the normal map bends the strongest one's share per pixel
// at the cost of a dot. The lights that move or flicker are the pixel's own (below).
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Baked light: merged still meshes bring their tint (w: glow) and baked light per vertex.
layout(location = 3) in vec4 aTint;
layout(location = 4) in vec3 aBaked;
uniform int uBaked;  // 0: a mesh lit live; 1: a merged batch; 2: a merged mesh with its own tint
uniform vec4 uColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uProjectSize;   // the shape's size: texture coordinates from its faces; 0: the mesh's own
uniform float uTiling;       // repeats a metre
uniform float uEmission;
uniform vec3 uCamera;
uniform vec4 uLightPosition[4];   // w = 0: a directional light
uniform vec3 uLightColor[4];
uniform vec3 uLightDirection[4];
uniform vec3 uLightCone[4];       // range, cos of the cone's edge, cos of its full-strength core
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uFogDensity;
out vec2 vUv;
out vec4 vTint;  // baked light: the colour and glow the pixel uses
out vec3 vAmbient;
out vec3 vDirect;
// The strongest light's direction and the half-way vector to the eye, across the surface
// (tangent, bitangent, normal): the pixel compares them with its normal map alone.
out vec3 vLightAcross;
out vec3 vHalfAcross;
out float vClearAir;
#if defined(PIXEL_LIGHTS) || defined(TORCH)
out vec3 vWorld;
out vec3 vNormal;
#endif
#ifdef PIXEL_LIGHTS
out vec3 vTangent;
out vec3 vBitangent;
#endif
#ifdef SHADOWS
uniform mat4 uShadowLookup;
out vec4 vShadow;
#endif
void main() {
  vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
  vec3 n = normalize(uNormalMatrix * aNormal);
  // Box projection: each face takes the two axes across it, so the grain keeps its scale.
  vec3 a = abs(aNormal);
  bool up = a.y > max(a.x, a.z);
  bool side = !up && a.x >= a.z;
  vec3 t = up || !side ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 0.0, 1.0);
  vec3 b = up ? vec3(0.0, 0.0, 1.0) : vec3(0.0, 1.0, 0.0);
  vec2 uv = aUv;
  if (uProjectSize.x > 0.0) {
    vec3 p = (aPosition + 0.5) * uProjectSize;
    uv = vec2(dot(p, t), dot(p, b));
  }
  vUv = uv * uTiling;
  // Baked light: sky, moon and the area's still lamps (with shadows) replace the live ambient.
  vTint = uBaked == 1 ? aTint : vec4(uColor.rgb, uEmission);
  vAmbient = uBaked != 0 ? aBaked : mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vDirect = vec3(0.0);
  vec3 toLights = vec3(0.0);
  // Four fixed slots; unused ones are black and add nothing.
  for (int i = 0; i < 4; ++i) {
    vec3 toLight = TowardLight(world, uLightPosition[i], uLightDirection[i]);
    vec3 arriving = Reach(world, uLightPosition[i], uLightColor[i], uLightDirection[i], uLightCone[i]);
    vDirect += arriving * Diffuse(n, toLight);
    toLights += toLight * dot(arriving, vec3(0.3, 0.6, 0.1));
  }
  vec3 tangent = normalize(mat3(uModel) * t);
  vec3 bitangent = normalize(mat3(uModel) * b);
  vec3 l = length(toLights) > 1e-4 ? normalize(toLights) : n;
  vLightAcross = vec3(dot(l, tangent), dot(l, bitangent), dot(l, n));
  vec3 toEye = uCamera - world;
  vec3 h = normalize(l + normalize(toEye));
  vHalfAcross = vec3(dot(h, tangent), dot(h, bitangent), dot(h, n));
#if defined(PIXEL_LIGHTS) || defined(TORCH)
  vWorld = world;
  vNormal = n;
#endif
#ifdef PIXEL_LIGHTS
  vTangent = tangent;
  vBitangent = bitangent;
#endif
#ifdef SHADOWS
  // Looked up a few centimetres off the surface, along its normal: no stripes of self-shadow.
  vShadow = uShadowLookup * vec4(world + n * 0.03, 1.0);
#endif
  float dist = length(toEye) * uFogDensity;
  // Glowing things (lamps, windows, stars) show through the fog further.
  vClearAir = mix(exp(-dist * dist), 1.0, vTint.a * 0.6);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A pixel's light is the still light of its surface (from the vertices) plus the lights that are
// the pixel's own. On a merged still mesh the still light is the bake (its area's lamps, moon and
// sky, with their shadows) plus the live lamps of other areas; the pixel lights add on top.
const char* kMeshFragment = R"(
#ifdef GL_ES
precision mediump sampler2DArray;
precision mediump sampler2DShadow;
#endif
in vec2 vUv;
in vec4 vTint;  // baked light: colour and glow, from the vertex or the uniforms
in vec3 vAmbient;
in vec3 vDirect;
in vec3 vLightAcross;
in vec3 vHalfAcross;
in float vClearAir;
uniform sampler2DArray uAlbedo;
uniform sampler2DArray uNormalMap;
uniform float uLayer;
uniform vec4 uColor;
uniform float uEmission;
uniform float uRoughness;
uniform vec3 uFogColor;
out vec4 fragColor;

// The normal map's normal across the surface (z out of it), its roughness in alpha.
vec4 Bump() {
#ifdef NORMAL_MAPS
  vec4 bump = texture(uNormalMap, vec3(vUv, uLayer));
  return vec4(bump.xyz * 2.0 - 1.0, bump.a);
#else
  return vec4(0.0, 0.0, 1.0, 1.0);
#endif
}

float Roughness(vec4 bump) { return clamp(uRoughness * bump.a * 1.25, 0.05, 1.0); }

// The lamps that stay still and the night's ambient (or the bake), from the vertices; on High the normal map
// tilts the strongest one's share and gives it a highlight (wet asphalt, tiles and metal).
vec3 StillLight(vec4 bump) {
#ifdef NORMAL_MAPS
  vec3 m = bump.xyz;
  float tilt = clamp(1.0 + 1.6 * (dot(m, vLightAcross) - vLightAcross.z), 0.35, 1.8);
  float rough = Roughness(bump);
  float shine = Highlight(max(dot(m, vHalfAcross), 0.0), mix(80.0, 4.0, rough)) * (1.0 - rough) * 0.6;
  return vAmbient + vDirect * (tilt + shine);
#else
  return vAmbient + vDirect;
#endif
}

#if defined(PIXEL_LIGHTS) || defined(TORCH)
in vec3 vWorld;
in vec3 vNormal;
#endif

#ifdef PIXEL_LIGHTS
in vec3 vTangent;
in vec3 vBitangent;
uniform vec3 uCamera;
uniform int uPixelLightCount;
uniform vec4 uPixelPosition[2];
uniform vec3 uPixelColor[2];
uniform vec3 uPixelDirection[2];
uniform vec3 uPixelCone[2];
uniform int uShadowedSlot;   // the pixel light the shadow map is of; -1: none
// 1: this mesh's still light already holds the main lamp (baked in), so the lamp's pixel light
// only takes away what its shadow covers; 0: the lamp is lit here, shadowed.
uniform float uStillHoldsMain;

#ifdef SHADOWS
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
// One filtered compare: the four nearest depths blended (the map filters linearly).
float MainShadow() {
  if (vShadow.w <= 0.0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float lit = texture(uShadowMap, p);
  // Towards the edge of the lamp's view the shadow fades, rather than ending in a line.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  return mix(1.0, lit, smoothstep(0.0, 0.08, min(edge.x, edge.y)));
}
#else
float MainShadow() { return 1.0; }
#endif

vec3 PixelNormal(vec4 bump) {
  vec3 n = normalize(vNormal);
#ifdef NORMAL_MAPS
  n = normalize(bump.x * normalize(vTangent) + bump.y * normalize(vBitangent) + bump.z * n);
#endif
  return n;
}

// One light at this pixel: the same wrap-around as the vertices', and a highlight by roughness.
vec3 PixelLight(int i, vec3 n, vec3 toEye, float rough, vec3 still) {
  float shadow = i == uShadowedSlot ? MainShadow() : 1.0;
  // A baked lamp comes back only where a mover's shadow falls: elsewhere there is nothing to do.
  bool takesAway = i == uShadowedSlot && uStillHoldsMain > 0.5;
  if (takesAway && shadow > 0.999) return vec3(0.0);
  vec3 toLight = TowardLight(vWorld, uPixelPosition[i], uPixelDirection[i]);
  vec3 arriving = Reach(vWorld, uPixelPosition[i], uPixelColor[i], uPixelDirection[i], uPixelCone[i]);
  // Never below a third of the still light: its own shadows are in it already.
  if (takesAway) return -min(arriving * Diffuse(n, toLight) * (1.0 - shadow), still * 0.65);
  vec3 h = normalize(toLight + toEye);
  float shine = Highlight(max(dot(n, h), 0.0), mix(80.0, 4.0, rough)) * (1.0 - rough) * 0.6;
  return arriving * (Diffuse(n, toLight) + shine) * shadow;
}

vec3 PixelLights(vec4 bump, vec3 still) {
  vec3 light = vec3(0.0);
  if (uPixelLightCount == 0) return light;
  vec3 n = PixelNormal(bump);
  vec3 toEye = normalize(uCamera - vWorld);
  float rough = Roughness(bump);
  for (int i = 0; i < uPixelLightCount; ++i) light += PixelLight(i, n, toEye, rough, still);
  return light;
}
#else
vec3 PixelLights(vec4 bump, vec3 still) { return vec3(0.0); }
#endif

#ifdef TORCH
// A torch in someone's hand, per pixel on every preset: a cone with a bright middle and a soft
// rim, fading with the square of the distance and gone at its range. No shadow: held at the
// eye, its shadows fall behind what casts them, where the eye cannot see them.
uniform vec3 uTorchPosition;
uniform vec3 uTorchDirection;
uniform vec3 uTorchColor;
uniform vec3 uTorchCone;  // range, cos of the cone's edge, cos of its bright middle
vec3 TorchLight(vec4 bump) {
#if defined(PIXEL_LIGHTS) && defined(NORMAL_MAPS)
  vec3 n = PixelNormal(bump);
#else
  vec3 n = normalize(vNormal);
#endif
  vec3 d = uTorchPosition - vWorld;
  float dist = length(d);
  vec3 toLight = d / max(dist, 1e-4);
  float along = dot(-toLight, uTorchDirection);
  float rim = smoothstep(uTorchCone.y, uTorchCone.z, along);
  // The middle of the beam is hotter than its rim, as a torch's reflector makes it.
  float beam = rim * (0.45 + 0.55 * smoothstep(uTorchCone.z, 1.0, along));
  float x = min(dist / uTorchCone.x, 1.0);
  float reach = (1.0 - x * x) * (1.0 - x * x) / (1.0 + 0.3 * dist * dist);
  return uTorchColor * (beam * reach * Diffuse(n, toLight));
}
#else
vec3 TorchLight(vec4 bump) { return vec3(0.0); }
#endif

void main() {
  vec4 albedo = texture(uAlbedo, vec3(vUv, uLayer));
  // The textures are detail around 0.8: the mesh's colour says what colour the surface is.
  vec3 base = vTint.rgb * albedo.rgb * 1.25;
  vec4 bump = Bump();
  vec3 still = StillLight(bump);
  vec3 light = still + PixelLights(bump, still) + TorchLight(bump);
#ifdef CAVITIES
  light *= albedo.a;
#endif
  vec3 colour = base * light + vTint.rgb * vTint.a;
  // In linear light alpha says how much the pixel glows; blended draws keep the target's alpha.
#ifdef LINEAR_TARGET
  float a = uColor.a < 0.999 ? uColor.a : vTint.a;
#else
  float a = uColor.a;
#endif
  fragColor = vec4(Finish(mix(uFogColor, colour, vClearAir)), a);
}
)";

// A triangle over the whole screen at the far plane: what no wall covers is night sky.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vec4 near = uInverseViewProjection * vec4(corner, -1.0, 1.0);
  vDirection = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uMoonDirection;
out vec4 fragColor;
float Hash(vec3 p) { return fract(sin(dot(p, vec3(127.1, 311.7, 74.7))) * 43758.5453); }
void main() {
  vec3 d = normalize(vDirection);
  float height = clamp(d.y, 0.0, 1.0);
  vec3 sky = mix(uHorizon, uZenith, sqrt(height));
  // The moon: a pale disc with a soft halo of cold light round it.
  float toMoon = dot(d, uMoonDirection);
  float disc = smoothstep(0.9993, 0.9996, toMoon);
  sky += vec3(0.75, 0.8, 0.9) * disc;
  sky += vec3(0.08, 0.1, 0.16) * pow(max(toMoon, 0.0), 64.0);
  // Stars: one in a few hundred cells of a fine grid of directions, fading toward the horizon.
  vec3 cell = floor(d * 420.0);
  float star = Hash(cell);
  if (star > 0.9965) sky += vec3(0.9, 0.9, 1.0) * (star - 0.9965) * 200.0 * smoothstep(0.05, 0.3, d.y);
#ifdef LINEAR_TARGET
  // The moon glows (alpha, in linear light); the faint stars do not.
  fragColor = vec4(Finish(sky), disc * 0.5);
#else
  fragColor = vec4(Finish(sky), 1.0);
#endif
}
)";

}  // namespace

std::string MeshVertexSource(Quality quality, bool torch) {
  return Features(quality, torch) + kLightMaths + kMeshVertex;
}
std::string MeshFragmentSource(Quality quality, bool linearTarget, bool torch) {
  return Features(quality, torch) + (linearTarget ? "#define LINEAR_TARGET 1\n" : "") + kFinish + kLightMaths +
         kMeshFragment;
}
std::string SkyVertexSource() { return kSkyVertex; }
std::string SkyFragmentSource(Quality quality, bool linearTarget) {
  return Features(quality) + (linearTarget ? "#define LINEAR_TARGET 1\n" : "") + kFinish + kSkyFragment;
}
std::string FinishSource(Quality quality) { return Features(quality) + kFinish; }

}  // namespace engine::gl
