/*
 * Tools for painting pictures from shapes described as signed distances, negative inside. A caller
 * gives Paint a function that colours one point; that function measures shapes, passes the
 * distances through Coverage and layers the colours with Over. The functions share no state, so
 * they can be combined in whatever order the picture needs.
 */
#include "platform/render/SpriteShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::shapes {

// The soft edge is one texel wide: distances of −0.25 and 0.25 give 0.75 and 0.25.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - centre) - half + radius;
  // The first term measures points outside the inner box, the second, which is negative, those
  // within it.
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Disc(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
  const glm::vec2 pa = p - a, ba = b - a;
  // Clamping h makes points beyond an end measure to that end, which gives round caps.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - halfWidth;
}

float Star(glm::vec2 p, glm::vec2 centre, float r) {
  glm::vec2 q = p - centre;
  q.y = -q.y;
  const float angle = std::atan2(q.x, q.y);
  const float sector = glm::two_pi<float>() / 5.0f;
  // All five points share one edge after this fold: an angle of −100 degrees becomes (−100 + 396)
  // mod 72 − 36 = −28, and its mirror image 28 is measured.
  const float a = std::fmod(angle + glm::two_pi<float>() + sector * 0.5f, sector) - sector * 0.5f;
  const glm::vec2 local = glm::length(q) * glm::vec2(std::sin(std::abs(a)), std::cos(a));
  // The edge from the point (0, r) to the inner corner.
  const float inner = r * 0.45f;
  const glm::vec2 tip(0, r), corner(inner * std::sin(sector * 0.5f), inner * std::cos(sector * 0.5f));
  const glm::vec2 edge = corner - tip;
  const float side = (local.x - tip.x) * edge.y - (local.y - tip.y) * edge.x;
  const float distance = Segment(local, tip, corner, 0);
  return side > 0 ? -distance : distance;
}

float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  // Zero-width segments give the unsigned distance to the outline; the side tests below supply the
  // sign.
  const float d = std::min({Segment(p, a, b, 0), Segment(p, b, c, 0), Segment(p, c, a, 0)});
  auto side = [&](glm::vec2 u, glm::vec2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
  const bool inside = (side(a, b) >= 0 && side(b, c) >= 0 && side(c, a) >= 0) ||
                      (side(a, b) <= 0 && side(b, c) <= 0 && side(c, a) <= 0);
  return inside ? -d : d;
}

Color Over(Color under, Color over, float coverage) {
  const float a = over.a * coverage;
  const float out = a + under.a * (1 - a);
  // Guards the division by `out` when neither layer has any opacity.
  if (out <= 0) return colors::clear;
  const glm::vec3 rgb = (glm::vec3(over) * a + glm::vec3(under) * under.a * (1 - a)) / out;
  return {rgb, out};
}

Color Lighter(Color c, float amount) { return {glm::mix(glm::vec3(c), glm::vec3(1), amount), c.a}; }
Color Darker(Color c, float amount) { return {glm::vec3(c) * (1 - amount), c.a}; }

Picture Paint(int size, const Shade& shade) {
  Picture picture;
  picture.width = picture.height = size;
  picture.rgba.resize(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Values outside 0 to 1 are cut off before they become bytes, so a shade may overshoot.
      const Color c = glm::clamp(shade({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 0.0f, 1.0f);
      std::uint8_t* texel = &picture.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      for (int k = 0; k < 4; ++k) texel[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
    }
  return picture;
}

}  // namespace engine::shapes
