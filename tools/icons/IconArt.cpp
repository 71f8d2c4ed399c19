/*
 * Draws the icon as a function of position. Sample finds the colour of one point by painting
 * layers from back to front, each shape being a plain inside-or-outside test in 0..1 coordinates.
 * Paint calls it sixteen times for each pixel and averages the results into 8-bit RGBA, which is
 * where the shapes get their smooth edges. Nothing is kept between calls.
 */
#include "IconArt.h"

#include <algorithm>
#include <cmath>

namespace icons {
namespace {

constexpr Rgba kSkyTop{0.05f, 0.07f, 0.16f, 1};
constexpr Rgba kSkyLow{0.13f, 0.16f, 0.32f, 1};
constexpr Rgba kMoon{0.93f, 0.92f, 0.80f, 1};
constexpr Rgba kStar{0.85f, 0.88f, 1.0f, 1};
constexpr Rgba kHouse{0.02f, 0.02f, 0.05f, 1};
constexpr Rgba kGround{0.03f, 0.05f, 0.06f, 1};
constexpr Rgba kWindow{1.0f, 0.74f, 0.33f, 1};
constexpr Rgba kGlow{1.0f, 0.62f, 0.25f, 1};

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
  Rgba out;
  for (int i = 0; i < 4; ++i) out[i] = a[i] + (b[i] - a[i]) * t;
  return out;
}

// Paints `top` over `base` where it covers.
Rgba Over(const Rgba& base, const Rgba& top, float cover) {
  Rgba out = Mix(base, top, std::clamp(cover, 0.f, 1.f));
  out[3] = std::max(base[3], cover);
  return out;
}

bool InCircle(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
}

bool InBox(float x, float y, float left, float top, float right, float bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

// A rounded square, the shape desktops expect of an application icon.
bool InTile(float x, float y) {
  constexpr float kRadius = 0.16f, kMargin = 0.03f;
  // Measures how far the point lies beyond an inner square of half-width 0.31, with 0 inside it.
  // Adding the radius of 0.16 puts the straight sides at 0.03 and 0.97, and only the corners are
  // round.
  const float dx = std::max(std::abs(x - 0.5f) - (0.5f - kMargin - kRadius), 0.f);
  const float dy = std::max(std::abs(y - 0.5f) - (0.5f - kMargin - kRadius), 0.f);
  return dx * dx + dy * dy < kRadius * kRadius;
}

bool InHouse(float x, float y) {
  const bool walls = InBox(x, y, 0.26f, 0.52f, 0.74f, 0.86f);
  // The roof: a triangle from the eaves (0.20..0.80 at y 0.54) up to the ridge at (0.5, 0.28).
  const float roofHalfWidth = (y - 0.28f) / (0.54f - 0.28f) * 0.30f;
  const bool roof = y >= 0.28f && y <= 0.54f && std::abs(x - 0.5f) <= roofHalfWidth;
  // The chimney's foot at y 0.44 is inside the roof, which reaches past x 0.68 there, so no gap
  // shows.
  const bool chimney = InBox(x, y, 0.62f, 0.30f, 0.68f, 0.44f);
  return walls || roof || chimney;
}

bool InWindow(float x, float y) {
  const bool pane = InBox(x, y, 0.40f, 0.60f, 0.52f, 0.72f);
  const bool bars = std::abs(x - 0.46f) < 0.008f || std::abs(y - 0.66f) < 0.008f;
  return pane && !bars;
}

}  // namespace

Rgba Sample(float x, float y) {
  if (!InTile(x, y)) return {0, 0, 0, 0};
  Rgba colour = Mix(kSkyTop, kSkyLow, y);
  for (const auto& [sx, sy] : {std::pair{0.22f, 0.22f}, {0.38f, 0.14f}, {0.52f, 0.20f}, {0.14f, 0.40f}, {0.84f, 0.44f}})
    if (InCircle(x, y, sx, sy, 0.012f)) colour = kStar;
  // The crescent is a disc with a smaller one, shifted up and to the right, cut out of it.
  if (InCircle(x, y, 0.74f, 0.24f, 0.11f) && !InCircle(x, y, 0.79f, 0.20f, 0.095f)) colour = kMoon;
  if (y > 0.84f) colour = kGround;
  // The window's warm light spills a little round the frame.
  const float glow = std::max(0.f, 1.f - std::hypot(x - 0.46f, y - 0.66f) / 0.16f);
  // The glow is 1 at the window's centre and 0 from 0.16 away. Squaring makes it fall off faster:
  // at 0.08 the cover is 0.35 × 0.25, about 0.09.
  if (InHouse(x, y)) colour = Over(kHouse, kGlow, 0.35f * glow * glow);
  if (InWindow(x, y)) colour = kWindow;
  return colour;
}

std::vector<std::uint8_t> Paint(int size) {
  constexpr int kGrid = 4;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      // Colour is averaged weighted by coverage, so edges fade out instead of darkening.
      float sum[4] = {};
      for (int gy = 0; gy < kGrid; ++gy)
        for (int gx = 0; gx < kGrid; ++gx) {
          const Rgba s = Sample((px + (gx + 0.5f) / kGrid) / size, (py + (gy + 0.5f) / kGrid) / size);
          for (int i = 0; i < 3; ++i) sum[i] += s[i] * s[3];
          sum[3] += s[3];
        }
      std::uint8_t* out = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
      for (int i = 0; i < 3; ++i)
        out[i] = static_cast<std::uint8_t>(std::lround(255.f * (sum[3] > 0 ? sum[i] / sum[3] : 0)));
      // With 8 of 16 samples inside the tile, alpha is 127.5, rounded to 128, while the colour
      // above keeps its full strength.
      out[3] = static_cast<std::uint8_t>(std::lround(255.f * sum[3] / (kGrid * kGrid)));
    }
  return pixels;
}

}  // namespace icons
