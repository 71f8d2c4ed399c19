/*
 * Paints the game's icons in code: a painter hands Paint a function giving the colour at one
 * point, and that function lays shapes over one another with Over, the last on top. A shape is a
 * signed distance, below zero inside, which Coverage turns into opacity. So std::min joins shapes,
 * std::abs(d) - w keeps a band of w either side of the outline, and subtracting from a distance
 * grows the shape. y runs down the picture. The painters share no state, and the plain boxes and
 * round buttons go to the engine's own painters.
 */
#include "scenes/SpritePictures.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/render/SpriteShapes.h"

namespace sprite_pictures {

using namespace engine::shapes;
using engine::Color;
using engine::Sprite;
using engine::SpritePicture;
namespace colors = engine::colors;

namespace {

// Music and effects switches: a disc with a note or a speaker, struck through when off.
SpritePicture SoundIcon(const Sprite& s, bool music, bool off) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  // The glyph's parts are joined into one distance before they are coloured, so
                  // they blend onto the disc in one go, with no seams where they overlap.
                  Color c = Over(colors::clear, s.primary, Coverage(Disc(p, kMiddle, 62)));
                  float glyph = 0;
                  if (music) {
                    glyph = std::min({Disc(p, {50, 86}, 12), Disc(p, {84, 78}, 12), Segment(p, {60, 86}, {60, 36}, 4),
                                      Segment(p, {94, 78}, {94, 28}, 4), Segment(p, {60, 38}, {94, 30}, 6)});
                  } else {
                    // The sound wave is a ring about (80, 64) cut to its right side: adding 99
                    // puts points left of x = 88 far outside. At (58, 64) the ring alone gives 0 -
                    // 3 = -3, which is inside, but 96 with the cut, so it stays off the speaker.
                    glyph = std::min({RoundedBox(p, {46, 64}, {10, 14}, 2), Triangle(p, {50, 64}, {76, 36}, {76, 92}),
                                      std::abs(Disc(p, {80, 64}, 22)) - 3 + (p.x < 88 ? 99.0f : 0.0f)});
                  }
                  c = Over(c, s.secondary, Coverage(glyph));
                  // Painted last so that the stroke crosses the glyph too; its red is fixed,
                  // whatever the sprite's colours.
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
                  // The scoop spans y 14 to 78 and the cone starts at 58, so painting it last
                  // hides the cone's flat top. When empty, only a band from radius 29 to 35 is
                  // painted and the cone shows through.
                  return Over(c, s.secondary, Coverage(empty ? std::abs(scoop) - 3 : scoop));
                }),
          0};
}

}  // namespace

SpritePicture Coin(const Sprite& s) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  Color c = Over(colors::clear, s.secondary, Coverage(Disc(p, kMiddle, 62)));
                  // The smaller disc leaves 62 - 54 = 8 units of the secondary colour showing as
                  // the coin's rim.
                  c = Over(c, s.primary, Coverage(Disc(p, kMiddle, 54)));
                  c = Over(c, s.secondary, Coverage(std::abs(Disc(p, kMiddle, 40)) - 3));
                  return Over(c, Lighter(s.primary, 0.5f), Coverage(Segment(p, {52, 44}, {52, 84}, 4)));
                }),
          0};
}

SpritePicture StarPicture(const Sprite& s) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  const glm::vec2 c{64, 68};
                  Color out = Over(colors::clear, s.secondary, Coverage(Star(p, c, 62)));
                  // The lighter tint is at the top, where p.y is 0, and fades to the plain primary
                  // colour at the bottom.
                  return Over(out, glm::mix(Lighter(s.primary, 0.3f), s.primary, p.y / kSize),
                              Coverage(Star(p, c, 50)));
                }),
          0};
}

SpritePicture Gift(const Sprite& s) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  Color c = Over(colors::clear, s.primary, Coverage(RoundedBox(p, {64, 78}, {48, 40}, 6)));
                  c = Over(c, Lighter(s.primary, 0.2f), Coverage(RoundedBox(p, {64, 40}, {54, 12}, 4)));
                  // The ribbon spans y 20 to 120, so it has to come after both the box and the lid
                  // to run over them.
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
                  // Only the ring's part above y = 60 is kept; 99 counts as far outside. The body
                  // painted next starts at y = 52, so it covers the cut ends.
                  Color c = Over(colors::clear, s.secondary, Coverage(p.y < 60 ? shackle : 99));
                  c = Over(c, s.primary, Coverage(RoundedBox(p, {64, 86}, {42, 34}, 8)));
                  return Over(c, s.secondary, Coverage(Disc(p, {64, 80}, 8)));
                }),
          0};
}

SpritePicture Crosshair(const Sprite& s) {
  return {Paint(64,
                [&](glm::vec2 p) {
                  const glm::vec2 c{32, 32};
                  const float ring = std::abs(Disc(p, c, 20)) - 3;
                  // The half-clear black goes under the ring and dot, grown by 2, so the crosshair
                  // keeps a dark edge on a bright view: the ring's band of 17 to 23 gets a shadow
                  // from 15 to 25.
                  return Over(Over(colors::clear, {0, 0, 0, 0.5f}, Coverage(std::min(ring, Disc(p, c, 6)) - 2)),
                              s.primary, Coverage(std::min(ring, Disc(p, c, 5))));
                }),
          0};
}

SpritePicture Marker(const Sprite& s) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  const float ring = std::abs(Disc(p, {64, 40}, 28)) - 7;
                  // The ring ends at y = 75 and the arrow starts at 80, so the two stay apart
                  // while their rims, 3 wide, just meet between them.
                  const float shape = std::min(ring, Triangle(p, {36, 80}, {92, 80}, {64, 124}));
                  // A dark rim so it reads on a lit wall as on a dark one.
                  const Color c = Over(colors::clear, s.secondary, Coverage(shape - 3));
                  return Over(c, s.primary, Coverage(shape));
                }),
          0};
}

SpritePicture Vignette(const Sprite& s) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  const float edge = glm::length((p - kMiddle) / (kSize * 0.5f));  // 0 middle, 1 edge, 1.41 corner
                  // The clamp must come before the squaring: in the middle the raw value is about
                  // -0.73, whose square would tint what should stay clear. At the edge t is 0.6,
                  // so 0.36 of the alpha shows; from 1.3 outwards it is full.
                  const float t = std::clamp((edge - 0.55f) / 0.75f, 0.0f, 1.0f);
                  return Color(glm::vec3(s.primary), s.primary.a * t * t);
                }),
          0};
}

SpritePicture Logo(const Sprite& s) {
  // A house at night with one lit window, on a plate.
  return {Paint(256,
                [&](glm::vec2 p) {
                  Color c = Over(colors::clear, s.secondary, Coverage(RoundedBox(p, {128, 128}, {126, 126}, 40)));
                  c = Over(c, {0.06f, 0.05f, 0.12f, 1}, Coverage(RoundedBox(p, {128, 128}, {116, 116}, 32)));
                  const float house =
                      std::min(Triangle(p, {50, 120}, {206, 120}, {128, 46}), RoundedBox(p, {128, 170}, {62, 52}, 2));
                  c = Over(c, Darker(s.secondary, 0.45f), Coverage(house));
                  c = Over(c, s.primary, Coverage(RoundedBox(p, {104, 158}, {14, 16}, 2)));
                  c = Over(c, s.primary, Coverage(Disc(p, {196, 58}, 18)));
                  // A second disc in the plate's colour bites into the moon and leaves a crescent,
                  // so this colour has to match the inner plate's above.
                  return Over(c, {0.06f, 0.05f, 0.12f, 1}, Coverage(Disc(p, {206, 52}, 16)));
                }),
          0};
}

SpritePicture Hint(const Sprite& s) {
  return {Paint(kSize,
                [&](glm::vec2 p) {
                  // This picture starts from an opaque fill rather than from clear, so it covers
                  // its whole square and ignores the primary colour's alpha.
                  Color c = Color(glm::mix(glm::vec3(s.primary) * 0.6f, glm::vec3(s.primary), p.y / kSize), 1);
                  c = Over(c, s.secondary, Coverage(std::abs(Disc(p, {84, 50}, 18)) - 4));
                  // The handle ends at (70, 62), about 18 from the lens's centre, which is right
                  // on its ring.
                  return Over(c, s.secondary, Coverage(Segment(p, {28, 104}, {70, 62}, 5)));
                }),
          0};
}

SpritePicture RoundButton(const Sprite& s) { return engine::PaintRound(s, 7); }
SpritePicture PanelBox(const Sprite& s) { return engine::PaintBox(s, 26, 6); }
SpritePicture HudBox(const Sprite& s) { return engine::PaintBox(s, 18, 3); }
// The first flag picks the note over the speaker, the second strikes it through; the wrappers
// leave every picture with the same one-argument signature.
SpritePicture MusicOn(const Sprite& s) { return SoundIcon(s, true, false); }
SpritePicture MusicOff(const Sprite& s) { return SoundIcon(s, true, true); }
SpritePicture EffectsOn(const Sprite& s) { return SoundIcon(s, false, false); }
SpritePicture EffectsOff(const Sprite& s) { return SoundIcon(s, false, true); }
SpritePicture ConeEmpty(const Sprite& s) { return Cone(s, true); }
SpritePicture ConeFilled(const Sprite& s) { return Cone(s, false); }

}  // namespace sprite_pictures
