/*
 * Paints shapes into an RGBA byte buffer that starts out opaque white. Each shape works out a
 * pixel range and a strength per pixel, then passes the pixel to Blend, which mixes towards a
 * colour, or to Add, which brightens what is there. Both write only the three colour bytes, so
 * alpha stays 255. Later calls cover earlier ones, so callers draw from back to front.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace creatives {

namespace {

// Clamping comes before the cast so that a sum above 1, as Add can produce, saturates at 255
// instead of wrapping. 0.5 becomes 127.5 and rounds to 128.
std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

}  // namespace

Canvas::Canvas(int width, int height) {
  picture_.width = width;
  picture_.height = height;
  picture_.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
}

void Canvas::Blend(int x, int y, const glm::vec3& color, float alpha) {
  // Stamp does no clipping of its own and relies on this test.
  if (x < 0 || y < 0 || x >= width() || y >= height() || alpha <= 0) return;
  std::uint8_t* texel = &picture_.rgba[(static_cast<std::size_t>(y) * width() + x) * 4];
  for (int c = 0; c < 3; ++c)
    texel[c] = Byte(static_cast<float>(texel[c]) / 255.0f * (1 - alpha) + color[c] * std::min(alpha, 1.0f));
}

void Canvas::Add(int x, int y, const glm::vec3& color) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  std::uint8_t* texel = &picture_.rgba[(static_cast<std::size_t>(y) * width() + x) * 4];
  for (int c = 0; c < 3; ++c) texel[c] = Byte(static_cast<float>(texel[c]) / 255.0f + color[c]);
}

void Canvas::VerticalGradient(const glm::vec3& top, const glm::vec3& bottom) {
  for (int y = 0; y < height(); ++y) {
    // Dividing by height - 1 lets the last row reach `bottom` exactly: of 5 rows, row 2 gets share
    // 0.5 and row 4 gets 1.
    const glm::vec3 color = glm::mix(top, bottom, static_cast<float>(y) / static_cast<float>(height() - 1));
    for (int x = 0; x < width(); ++x) Blend(x, y, color, 1);
  }
}

void Canvas::Disc(glm::vec2 centre, float radius, float feather, const glm::vec3& color, float opacity) {
  const int x0 = static_cast<int>(centre.x - radius - feather), x1 = static_cast<int>(centre.x + radius + feather);
  const int y0 = static_cast<int>(centre.y - radius - feather), y1 = static_cast<int>(centre.y + radius + feather);
  for (int y = std::max(0, y0); y <= std::min(height() - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(width() - 1, x1); ++x) {
      const float d = glm::length(glm::vec2(x, y) - centre);
      // The ramp straddles the radius: with radius 10 and feather 4, coverage is 1 up to distance
      // 8, 0.5 at 10 and 0 at 12. The floor of 1 on the divisor keeps a zero feather from dividing
      // by zero.
      const float coverage = std::clamp((radius + feather * 0.5f - d) / std::max(feather, 1.0f), 0.0f, 1.0f);
      Blend(x, y, color, coverage * opacity);
    }
}

void Canvas::Glow(glm::vec2 centre, float radius, const glm::vec3& color, float strength) {
  const int x0 = static_cast<int>(centre.x - radius), x1 = static_cast<int>(centre.x + radius);
  const int y0 = static_cast<int>(centre.y - radius), y1 = static_cast<int>(centre.y + radius);
  for (int y = std::max(0, y0); y <= std::min(height() - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(width() - 1, x1); ++x) {
      const float d = glm::length(glm::vec2(x, y) - centre) / radius;
      // Corners of the square lie beyond the radius, where the squared falloff would start to rise
      // again.
      if (d >= 1) continue;
      const float falloff = (1 - d) * (1 - d);
      Add(x, y, color * (falloff * strength));
    }
}

void Canvas::Box(glm::vec2 min, glm::vec2 max, const glm::vec3& color, float opacity) {
  // Edges are truncated to whole pixels and the far edge is left out: 2.7 to 5.2 fills 2, 3 and 4.
  for (int y = std::max(0, static_cast<int>(min.y)); y < std::min(height(), static_cast<int>(max.y)); ++y)
    for (int x = std::max(0, static_cast<int>(min.x)); x < std::min(width(), static_cast<int>(max.x)); ++x)
      Blend(x, y, color, opacity);
}

void Canvas::Triangle(glm::vec2 left, glm::vec2 right, glm::vec2 apex, const glm::vec3& color) {
  // The base height is taken from `left.y` alone, and the apex must lie above it. If both fall on
  // the same pixel row the loop is empty, so the division below is not reached.
  for (int y = std::max(0, static_cast<int>(apex.y)); y < std::min(height(), static_cast<int>(left.y)); ++y) {
    const float share = (static_cast<float>(y) - apex.y) / (left.y - apex.y);
    const float from = glm::mix(apex.x, left.x, share), to = glm::mix(apex.x, right.x, share);
    for (int x = std::max(0, static_cast<int>(from)); x < std::min(width(), static_cast<int>(to)); ++x)
      Blend(x, y, color, 1);
  }
}

void Canvas::Stamp(const engine::Picture& glyphs, glm::vec2 centre, const glm::vec3& color, float opacity) {
  // Only the alpha of `glyphs` is read further down; its own colours have no effect.
  const int left = static_cast<int>(centre.x) - glyphs.width / 2, top = static_cast<int>(centre.y) - glyphs.height / 2;
  for (int y = 0; y < glyphs.height; ++y)
    for (int x = 0; x < glyphs.width; ++x)
      Blend(left + x, top + y, color, static_cast<float>(glyphs.At(x, y)[3]) / 255.0f * opacity);
}

}  // namespace creatives
