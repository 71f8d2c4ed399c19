#include "render/ScreenPicture.h"

#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace render_test {

Rgb PixelAt(const engine::Picture& picture, int x, int y) {
  const std::uint8_t* p = picture.At(x, y);
  return {p[0], p[1], p[2]};
}

int CountPixels(const engine::Picture& picture, glm::ivec2 min, glm::ivec2 max, const PixelTest& test) {
  int count = 0;
  for (int y = std::max(0, min.y); y < std::min(max.y, picture.height); ++y)
    for (int x = std::max(0, min.x); x < std::min(max.x, picture.width); ++x)
      if (test(PixelAt(picture, x, y))) ++count;
  return count;
}

int ColourVariety(const engine::Picture& picture) {
  std::unordered_set<int> colours;
  for (int y = 0; y < picture.height; y += 2)
    for (int x = 0; x < picture.width; x += 2) {
      const Rgb c = PixelAt(picture, x, y) / 16;
      colours.insert(c.r * 256 + c.g * 16 + c.b);
    }
  return static_cast<int>(colours.size());
}

bool ViewFillsTheWindow(const engine::Picture& picture) {
  // Where the view did not reach, the frame keeps its clear colour (give or take the grain): a few
  // colours at most, where a lit, textured room has hundreds. A band along the right edge, clear of
  // the HUD, and one along the top, under its bar.
  const auto exactColours = [&picture](glm::ivec2 min, glm::ivec2 max) {
    std::unordered_set<int> colours;
    for (int y = min.y; y < max.y; ++y)
      for (int x = min.x; x < max.x; ++x) {
        const Rgb c = PixelAt(picture, x, y);
        colours.insert((c.r << 16) | (c.g << 8) | c.b);
      }
    return static_cast<int>(colours.size());
  };
  const int w = picture.width, h = picture.height;
  return exactColours({w * 9 / 10, h * 3 / 10}, {w, h * 7 / 10}) > 24 &&
         exactColours({w / 10, h * 2 / 10}, {w * 9 / 10, h * 3 / 10}) > 24;
}

glm::ivec2 CanvasPoint(float x, float y) {
  constexpr float kUnit = 1280.0f / 1920.0f;
  return {static_cast<int>(std::lround(640.0f + x * kUnit)), static_cast<int>(std::lround(360.0f - y * kUnit))};
}

PixelTest Near(Rgb colour, int tolerance) {
  return [colour, tolerance](Rgb c) {
    return std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
           std::abs(c.b - colour.b) <= tolerance;
  };
}

bool Red(Rgb c) { return c.r > 180 && c.g < 70 && c.b < 70; }
bool White(Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }

}  // namespace render_test
