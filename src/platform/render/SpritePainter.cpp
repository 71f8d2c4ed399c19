#include "platform/render/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/render/SpriteShapes.h"

namespace engine {

using namespace shapes;

SpritePicture PaintSprite(const Sprite& sprite) {
  return sprite.paint ? sprite.paint(sprite) : PaintBox(sprite, 22, 5);
}

SpritePicture PaintBox(const Sprite& s, float radius, float rim) {
  const float top = s.primary.a;
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  const float outer = RoundedBox(p, kMiddle, kMiddle - 1.0f, radius);
                  const float inner = RoundedBox(p, kMiddle, kMiddle - 1.0f - rim, std::max(1.0f, radius - rim));
                  const Color fill = glm::mix(Lighter(s.primary, 0.12f), Darker(s.primary, 0.12f), p.y / kSize);
                  Color c = Over(colors::clear, Color(glm::vec3(s.secondary), top), Coverage(outer));
                  return Over(c, fill, Coverage(inner));
                }),
          static_cast<int>(radius + rim + 2)};
}

SpritePicture PaintFlat(const Sprite& s) {
  return {Paint(8, [&](glm::vec2) { return s.primary; }), 0};
}

SpritePicture PaintGradient(const Sprite& s) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  const float t = std::pow(1.0f - p.y / kSize, 1.6f);
                  const float vignette = 1.0f - 0.45f * glm::length((p - kMiddle) / kMiddle) * 0.7f;
                  return Color(glm::mix(glm::vec3(s.primary), glm::vec3(s.secondary), t) * vignette, 1);
                }),
          0};
}

SpritePicture PaintBar(const Sprite& s) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  const float t = p.y / kSize;
                  const Color c = glm::mix(s.secondary, s.primary, std::clamp(t * 1.6f, 0.0f, 1.0f));
                  return c;
                }),
          0};
}

SpritePicture PaintRound(const Sprite& s, float ring) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  const float outer = Disc(p, kMiddle, kSize * 0.5f - 1);
                  const float inner = Disc(p, kMiddle, kSize * 0.5f - 1 - ring);
                  const Color fill = glm::mix(Lighter(s.primary, 0.15f), Darker(s.primary, 0.15f), p.y / kSize);
                  return Over(Over(colors::clear, s.secondary, Coverage(outer)), fill, Coverage(inner));
                }),
          0};
}

}  // namespace engine
