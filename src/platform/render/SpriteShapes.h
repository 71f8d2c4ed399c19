#pragma once
// What sprite pictures are painted with: shapes as signed distances in texels (negative inside),
// painted with a one-texel soft edge, and colours laid over each other. The engine's own painters
// (SpritePainter.h) and the game's are made of these.

#include <functional>

#include <glm/vec2.hpp>

#include "platform/render/Picture.h"
#include "platform/ui/Color.h"

namespace engine::shapes {

inline constexpr int kSize = 128;  // texels a side of most pictures
inline constexpr glm::vec2 kMiddle{kSize * 0.5f, kSize * 0.5f};

using Shade = std::function<Color(glm::vec2 p)>;

float Coverage(float distance);
float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);
float Disc(glm::vec2 p, glm::vec2 centre, float radius);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
float Star(glm::vec2 p, glm::vec2 centre, float r);  // five-pointed, of outer radius r
float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c);

Color Over(Color under, Color over, float coverage);
Color Lighter(Color c, float amount);
Color Darker(Color c, float amount);

// A size × size picture, each texel shaded at its centre.
Picture Paint(int size, const Shade& shade);

}  // namespace engine::shapes
