/*
 * Generates a sprite's picture from its two colours, with the sprite's name choosing the painter.
 * PaintSprite tests the names in order and calls one painter, which hands Paint a function from a
 * texel position to a colour. Inside that function, distance functions measure how far the point
 * lies from a shape, Coverage turns the distance into an opacity, and Over stacks the layers from
 * back to front. Positions are in texels with y growing downwards, so y = 0 is the top edge.
 */
#include "platform/render/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Shapes are signed distances in texels (negative inside), painted with a one-texel soft edge.
using Shade = std::function<Color(glm::vec2 p)>;

// A point on the edge is half covered; half a texel inside gives 1, half a texel outside gives 0.
// Subtracting n from a distance therefore grows the shape by n texels, and a large value such as
// 99 hides it.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// `half` includes the rounded corners. q is measured from a box smaller by the radius: with half
// (48, 40) and radius 6, a point 48 to the right of the centre has q = (6, −34) and distance 6 + 0
// − 6 = 0, right on the edge.
float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - centre) - half + radius;
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Callers make a ring with std::abs(Disc(...)) − w: it is 2w texels wide and centred on the disc's
// edge.
float Disc(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
  const glm::vec2 pa = p - a, ba = b - a;
  // h is the nearest point's place along the line, 0 at a and 1 at b; the clamp rounds the ends.
  // The points a and b must differ, or this divides zero by zero.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - halfWidth;
}

// A five-pointed star of outer radius r.
float Star(glm::vec2 p, glm::vec2 centre, float r) {
  glm::vec2 q = p - centre;
  // Flipped because y grows downwards, so that the star's first point faces up.
  q.y = -q.y;
  const float angle = std::atan2(q.x, q.y);
  const float sector = glm::two_pi<float>() / 5.0f;
  // Folds the angle into −36 to 36 degrees around the nearest point of the star, so a single edge
  // describes the whole outline. 80 degrees becomes (80 + 360 + 36) mod 72 − 36 = 8. The full turn
  // is added because fmod keeps the sign of a negative angle.
  const float a = std::fmod(angle + glm::two_pi<float>() + sector * 0.5f, sector) - sector * 0.5f;
  const glm::vec2 local = glm::length(q) * glm::vec2(std::sin(std::abs(a)), std::cos(a));
  // The edge from the point (0, r) to the inner corner.
  const float inner = r * 0.45f;
  const glm::vec2 tip(0, r), corner(inner * std::sin(sector * 0.5f), inner * std::cos(sector * 0.5f));
  const glm::vec2 edge = corner - tip;
  // Positive on the centre's side of the edge: at the centre it equals r times edge.x, which is
  // above zero.
  const float side = (local.x - tip.x) * edge.y - (local.y - tip.y) * edge.x;
  const float distance = Segment(local, tip, corner, 0);
  return side > 0 ? -distance : distance;
}

float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const float d = std::min({Segment(p, a, b, 0), Segment(p, b, c, 0), Segment(p, c, a, 0)});
  auto side = [&](glm::vec2 u, glm::vec2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
  // Both signs are accepted, so the corners may be given in either winding.
  const bool inside = (side(a, b) >= 0 && side(b, c) >= 0 && side(c, a) >= 0) ||
                      (side(a, b) <= 0 && side(b, c) <= 0 && side(c, a) <= 0);
  return inside ? -d : d;
}

// Colours are not premultiplied, so the sum is divided by the resulting alpha. An opaque colour at
// coverage 0.5 over one of alpha 0.5 gives alpha 0.75, two thirds of the colour coming from the
// upper layer.
Color Over(Color under, Color over, float coverage) {
  const float a = over.a * coverage;
  const float out = a + under.a * (1 - a);
  // Both layers are fully transparent here, and the division below would be by zero.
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
      // Sampled at the texel's centre. The clamp keeps the conversion to a byte in range.
      const Color c = glm::clamp(shade({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 0.0f, 1.0f);
      std::uint8_t* texel = &picture.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      for (int k = 0; k < 4; ++k) texel[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
    }
  return picture;
}

// Several painters below place their shapes by fixed coordinates on this 128 grid, so a new size
// means redrawing them.
constexpr int kSize = 128;
constexpr glm::vec2 kMiddle{kSize * 0.5f, kSize * 0.5f};

// A rounded box with a rim, lighter at the top: buttons, panels, bars.
SpritePicture Box(const Sprite& s, float radius, float rim) {
  // The rim takes the primary colour's alpha, so the secondary's own alpha has no effect.
  const float top = s.primary.a;
  // The border returned with the picture covers the corner, the rim and the margin: 26 + 6 + 2 =
  // 34 texels for the panel.
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  // The texel left free on each side gives the soft edge room inside the picture.
                  const float outer = RoundedBox(p, kMiddle, kMiddle - 1.0f, radius);
                  // Shrinking the radius along with the box keeps the rim equally wide around the
                  // corners, until the radius reaches its minimum of 1.
                  const float inner = RoundedBox(p, kMiddle, kMiddle - 1.0f - rim, std::max(1.0f, radius - rim));
                  const Color fill = glm::mix(Lighter(s.primary, 0.12f), Darker(s.primary, 0.12f), p.y / kSize);
                  Color c = Over(colors::clear, Color(glm::vec3(s.secondary), top), Coverage(outer));
                  return Over(c, fill, Coverage(inner));
                }),
          static_cast<int>(radius + rim + 2)};
}

// One colour looks the same at any scale, so 8 texels and no border are enough.
SpritePicture Flat(const Sprite& s) {
  return {Paint(8, [&](glm::vec2) { return s.primary; }), 0};
}

SpritePicture Gradient(const Sprite& s) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  // The secondary colour glows at the top, the primary fills the lower part; darker edges.
                  const float t = std::pow(1.0f - p.y / kSize, 1.6f);
                  // Full brightness in the middle, about 0.69 at the centre of an edge and 0.55 in
                  // a corner.
                  const float vignette = 1.0f - 0.45f * glm::length((p - kMiddle) / kMiddle) * 0.7f;
                  return Color(glm::mix(glm::vec3(s.primary), glm::vec3(s.secondary), t) * vignette, 1);
                }),
          0};
}

SpritePicture Bar(const Sprite& s) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  const float t = p.y / kSize;
                  // The factor 1.6 completes the change at t = 0.625, row 80 of 128; below that
                  // the bar is plain primary. Alpha is mixed too.
                  const Color c = glm::mix(s.secondary, s.primary, std::clamp(t * 1.6f, 0.0f, 1.0f));
                  return c;
                }),
          0};
}

SpritePicture Round(const Sprite& s, float ring) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  const float outer = Disc(p, kMiddle, kSize * 0.5f - 1);
                  // Smaller than the outer disc by `ring`, which leaves that much of the secondary
                  // colour showing around the fill.
                  const float inner = Disc(p, kMiddle, kSize * 0.5f - 1 - ring);
                  const Color fill = glm::mix(Lighter(s.primary, 0.15f), Darker(s.primary, 0.15f), p.y / kSize);
                  return Over(Over(colors::clear, s.secondary, Coverage(outer)), fill, Coverage(inner));
                }),
          0};
}

SpritePicture Coin(const Sprite& s) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  Color c = Over(colors::clear, s.secondary, Coverage(Disc(p, kMiddle, 62)));
                  c = Over(c, s.primary, Coverage(Disc(p, kMiddle, 54)));
                  // A thin ring from radius 37 to 43, inside the face that ends at 54.
                  c = Over(c, s.secondary, Coverage(std::abs(Disc(p, kMiddle, 40)) - 3));
                  return Over(c, Lighter(s.primary, 0.5f), Coverage(Segment(p, {52, 44}, {52, 84}, 4)));
                }),
          0};
}

SpritePicture StarPicture(const Sprite& s) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  // Set 4 texels below the middle because a star reaches r upwards but only about
                  // 0.81 r downwards: with r = 62 it spans rows 6 to 118.
                  const glm::vec2 c{64, 68};
                  Color out = Over(colors::clear, s.secondary, Coverage(Star(p, c, 62)));
                  return Over(out, glm::mix(Lighter(s.primary, 0.3f), s.primary, p.y / kSize), Coverage(Star(p, c, 50)));
                }),
          0};
}

SpritePicture Gift(const Sprite& s) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  Color c = Over(colors::clear, s.primary, Coverage(RoundedBox(p, {64, 78}, {48, 40}, 6)));
                  c = Over(c, Lighter(s.primary, 0.2f), Coverage(RoundedBox(p, {64, 40}, {54, 12}, 4)));
                  // Drawn after the box and the lid, so the ribbon crosses both.
                  c = Over(c, s.secondary, Coverage(RoundedBox(p, {64, 70}, {8, 50}, 1)));
                  c = Over(c, s.secondary, Coverage(Disc(p, {48, 20}, 12) * 1.0f));
                  return Over(c, s.secondary, Coverage(Disc(p, {80, 20}, 12)));
                }),
          0};
}

SpritePicture Lock(const Sprite& s) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  const float shackle = std::abs(Disc(p, {64, 52}, 28)) - 7;
                  // Cuts the ring to its upper arch. The body painted next starts at row 52 and so
                  // covers the cut at row 60.
                  Color c = Over(colors::clear, s.secondary, Coverage(p.y < 60 ? shackle : 99));
                  c = Over(c, s.primary, Coverage(RoundedBox(p, {64, 86}, {42, 34}, 8)));
                  return Over(c, s.secondary, Coverage(Disc(p, {64, 80}, 8)));
                }),
          0};
}

// Music and effects switches: a disc with a note or a speaker, struck through when off.
SpritePicture SoundIcon(const Sprite& s, bool music, bool off) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  Color c = Over(colors::clear, s.primary, Coverage(Disc(p, kMiddle, 62)));
                  float glyph = 0;
                  if (music) {
                    // The minimum of distances joins shapes into one, here two note heads, two
                    // stems and the beam, so they are painted in one go without seams.
                    glyph = std::min({Disc(p, {50, 86}, 12), Disc(p, {84, 78}, 12), Segment(p, {60, 86}, {60, 36}, 4),
                                      Segment(p, {94, 78}, {94, 28}, 4), Segment(p, {60, 38}, {94, 30}, 6)});
                  } else {
                    // Adding 99 left of x = 88 hides that part of the ring and leaves an arc on
                    // the right as the sound wave.
                    glyph = std::min({RoundedBox(p, {46, 64}, {10, 14}, 2), Triangle(p, {50, 64}, {76, 36}, {76, 92}),
                                      std::abs(Disc(p, {80, 64}, 22)) - 3 + (p.x < 88 ? 99.0f : 0.0f)});
                  }
                  c = Over(c, s.secondary, Coverage(glyph));
                  if (off) c = Over(c, {0.9f, 0.15f, 0.1f, 1}, Coverage(Segment(p, {30, 30}, {98, 98}, 6)));
                  return c;
                }),
          0};
}

// The ice-cream cone of the loading screen: the secondary colour is the scoop.
SpritePicture Cone(const Sprite& s, bool empty) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  Color c = Over(colors::clear, s.primary, Coverage(Triangle(p, {34, 58}, {94, 58}, {64, 122})));
                  c = Over(c, Darker(s.primary, 0.25f), Coverage(Segment(p, {46, 70}, {76, 100}, 2)));
                  const float scoop = Disc(p, {64, 46}, 32);
                  // An empty cone shows the scoop as an outline 6 texels wide instead of a filled
                  // disc.
                  return Over(c, s.secondary, Coverage(empty ? std::abs(scoop) - 3 : scoop));
                }),
          0};
}

SpritePicture Crosshair(const Sprite& s) {
  return {Paint(64,
                [&](glm::vec2 p) {
                  const glm::vec2 c{32, 32};
                  const float ring = std::abs(Disc(p, c, 20)) - 3;
                  // The same ring and a slightly larger dot, grown by 2 texels in half-transparent
                  // black, form a dark halo under the crosshair.
                  return Over(Over(colors::clear, {0, 0, 0, 0.5f}, Coverage(std::min(ring, Disc(p, c, 6)) - 2)), s.primary,
                              Coverage(std::min(ring, Disc(p, c, 5))));
                }),
          0};
}

SpritePicture Logo(const Sprite& s) {
  // A house at night with one lit window, on a plate.
  return {Paint(256,
                [&](glm::vec2 p) {
                  Color c = Over(colors::clear, s.secondary, Coverage(RoundedBox(p, {128, 128}, {126, 126}, 40)));
                  c = Over(c, {0.06f, 0.05f, 0.12f, 1}, Coverage(RoundedBox(p, {128, 128}, {116, 116}, 32)));
                  const float house = std::min(Triangle(p, {50, 120}, {206, 120}, {128, 46}),
                                               RoundedBox(p, {128, 170}, {62, 52}, 2));
                  c = Over(c, Darker(s.secondary, 0.45f), Coverage(house));
                  c = Over(c, s.primary, Coverage(RoundedBox(p, {104, 158}, {14, 16}, 2)));
                  c = Over(c, s.primary, Coverage(Disc(p, {196, 58}, 18)));
                  // A disc in the plate's own colour bites into the one before and leaves a
                  // crescent; its colour must match the plate's fill above.
                  return Over(c, {0.06f, 0.05f, 0.12f, 1}, Coverage(Disc(p, {206, 52}, 16)));
                }),
          0};
}

SpritePicture Hint(const Sprite& s) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  // The background is opaque and fills the whole square, so a hint has no
                  // transparent corners.
                  Color c = Color(glm::mix(glm::vec3(s.primary) * 0.6f, glm::vec3(s.primary), p.y / kSize), 1);
                  c = Over(c, s.secondary, Coverage(std::abs(Disc(p, {84, 50}, 18)) - 4));
                  // The stroke ends about 18.4 texels from the ring's centre, on the ring itself,
                  // so the two join.
                  return Over(c, s.secondary, Coverage(Segment(p, {28, 104}, {70, 62}, 5)));
                }),
          0};
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

// The first match wins, so the order matters: a name such as "hint_background" becomes a gradient
// because its suffix is tested before the "hint_" prefix. Unknown names fall through to the plain
// box.
SpritePicture PaintSprite(const Sprite& sprite) {
  const std::string& n = sprite.name;
  if (n == "dim" || n == "fade") return Flat(sprite);
  if (n == "bar_fill") return Bar(sprite);
  if (n.ends_with("_background") || n == "loading_splash") return Gradient(sprite);
  if (n == "logo") return Logo(sprite);
  if (n == "round_button" || n == "use_button") return Round(sprite, 7);
  if (n == "coin") return Coin(sprite);
  if (StartsWith(n, "star_")) return StarPicture(sprite);
  if (n == "gift") return Gift(sprite);
  if (n == "lock") return Lock(sprite);
  if (StartsWith(n, "music_")) return SoundIcon(sprite, true, n.ends_with("_off"));
  if (StartsWith(n, "effects_")) return SoundIcon(sprite, false, n.ends_with("_off"));
  if (StartsWith(n, "loading_cone")) return Cone(sprite, n.ends_with("_empty"));
  if (n == "crosshair") return Crosshair(sprite);
  if (StartsWith(n, "hint_")) return Hint(sprite);
  if (n == "panel") return Box(sprite, 26, 6);
  if (n == "objective_bar" || n == "hud_button") return Box(sprite, 18, 3);
  return Box(sprite, 22, 5);  // buttons, bars and level tiles
}

}  // namespace engine
