/*
 * Composes the night card and the banners on a Canvas, from back to front. The TitleCard
 * constructor renders the three texts once, and Paint lays them over a new canvas on each call
 * without changing any member, so frames can be asked for in any order. Frame lets the time drive
 * the motion, while Still sets `settled`, which puts the entrances at their end and leaves out the
 * figure and the progress bar. BannerStill reuses the sky, stars and colours but renders its texts
 * at its own sizes.
 */
#include "TitleCard.h"

#include <algorithm>
#include <cmath>

#include "Canvas.h"

namespace creatives {

namespace {

const glm::vec3 kSkyTop{0.02f, 0.03f, 0.09f};
const glm::vec3 kSkyBottom{0.09f, 0.12f, 0.24f};
const glm::vec3 kMoon{0.86f, 0.9f, 1.0f};
const glm::vec3 kMoonGlow{0.12f, 0.16f, 0.3f};
const glm::vec3 kSilhouette{0.01f, 0.012f, 0.025f};
const glm::vec3 kLamp{1.0f, 0.68f, 0.3f};
const glm::vec3 kTitle{0.96f, 0.94f, 0.9f};
const glm::vec3 kAccent{1.0f, 0.78f, 0.25f};

// 0 before `from`, 1 after `to`, smooth between.
float Ramp(double seconds, double from, double to) {
  // `to` must be later than `from`, since their difference is the divisor. For 0.8 s between 0.4
  // and 2.0, x is 0.25 and the result about 0.16.
  const double x = std::clamp((seconds - from) / (to - from), 0.0, 1.0);
  return static_cast<float>(x * x * (3 - 2 * x));
}

// A fixed scatter of stars: the same sky in every frame and every still.
void Stars(Canvas& canvas, double seconds) {
  // The seed must not be zero, because these shifts and xors would then yield zero for ever.
  // Restarting from it on each call is what keeps the stars in place between frames.
  std::uint32_t state = 0x9e3779b9u;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state % 10000) / 10000.0f;
  };
  const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
  for (int i = 0; i < 90; ++i) {
    // Braces fix the order of the draws, x before y. Each star takes three draws, so one more or
    // one fewer in this loop would move the stars that follow.
    const glm::vec2 at{next() * w, next() * h * 0.55f};
    const float phase = next() * 6.28f;
    // Runs from 0.1 to 1, so a star dims but does not vanish; its opacity below goes from 0.06 to
    // 0.6.
    const float twinkle = 0.55f + 0.45f * static_cast<float>(std::sin(seconds * 2.3 + phase));
    // The radius grows with the canvas, about 1.5 pixels at 1080 high. Below a height of 420 the
    // 0.6 floor takes over, so that stars still show on small banners.
    canvas.Disc(at, std::max(0.6f, h / 700.0f), 1.0f, kMoon, 0.6f * twinkle);
  }
}

// The house: walls, roof, chimney, two dark windows and a lit one at `window`, which a figure
// crosses while `figure` runs from 0 to 1.
void House(Canvas& canvas, glm::vec2 base, float scale, float lampFlicker, float figure) {
  // `base` is the middle of the wall's bottom edge, and the other measures are offsets from it
  // times `scale`.
  const float wallW = 300 * scale, wallH = 170 * scale;
  const glm::vec2 wallMin{base.x - wallW / 2, base.y - wallH};
  // The extra pixel here and under the roof makes the parts overlap, so truncation to whole pixels
  // leaves no line of sky between them.
  canvas.Box(wallMin, {base.x + wallW / 2, base.y + 1}, kSilhouette, 1);
  canvas.Triangle({wallMin.x - 24 * scale, wallMin.y + 1}, {base.x + wallW / 2 + 24 * scale, wallMin.y + 1},
                  {base.x, wallMin.y - 120 * scale}, kSilhouette);
  canvas.Box({base.x + 70 * scale, wallMin.y - 110 * scale}, {base.x + 100 * scale, wallMin.y - 30 * scale},
             kSilhouette, 1);
  const glm::vec2 lit{base.x - 80 * scale, wallMin.y + 40 * scale};
  const glm::vec2 size{56 * scale, 64 * scale};
  // The glow has to follow the walls, which would otherwise cover it, and the opaque pane then
  // replaces it inside the window.
  canvas.Glow(lit + size * 0.5f, 140 * scale, kLamp * 0.35f, lampFlicker);
  canvas.Box(lit, lit + size, kLamp * lampFlicker, 1);
  if (figure > 0 && figure < 1) {
    // The figure starts and ends outside the pane. At 0 it is 0.3 of the 56 unit width, or 16.8
    // units, to the left, just more than its own 16 units; at 0.5 its left edge is mid-pane.
    const float x = lit.x + size.x * (figure * 1.6f - 0.3f);
    canvas.Box({x, lit.y + 12 * scale}, {x + 16 * scale, lit.y + size.y}, kSilhouette, 1);
    canvas.Disc({x + 8 * scale, lit.y + 12 * scale}, 8 * scale, 1.5f, kSilhouette, 1);
  }
  // The top bar and the centre bar come after the figure, so it passes behind them.
  canvas.Box(lit, {lit.x + size.x, lit.y + 3 * scale}, kSilhouette, 1);
  canvas.Box({lit.x + size.x / 2 - 1.5f * scale, lit.y}, {lit.x + size.x / 2 + 1.5f * scale, lit.y + size.y},
             kSilhouette, 1);
  for (const float dx : {30.0f, 100.0f})
    canvas.Box({base.x + dx * scale - 28 * scale, wallMin.y + 40 * scale},
               {base.x + dx * scale + 28 * scale, wallMin.y + 104 * scale}, glm::vec3(0.03f, 0.04f, 0.08f), 1);
  canvas.Box({base.x - 25 * scale, base.y - 80 * scale}, {base.x + 10 * scale, base.y}, glm::vec3(0.05f, 0.04f, 0.03f),
             1);
}

}  // namespace

TitleCard::TitleCard(engine::TextRaster& text, int width, int height, double durationSeconds)
    : width_(width), height_(height), duration_(durationSeconds) {
  // Sizes are given for a card 720 high: at 1080 the unit is 1.5 and the title is rendered at 180.
  const float unit = static_cast<float>(height) / 720.0f;
  const auto size = [unit](float px) { return static_cast<int>(std::lround(px * unit)); };
  title_ = text.Render("Hideaway", size(120), true, engine::Text::Align::Center, width);
  tagline_ =
      text.Render("Ten levels. One house. Don't get caught.", size(40), false, engine::Text::Align::Center, width);
  call_ = text.Render("Play free", size(44), true, engine::Text::Align::Center, width);
}

engine::Picture TitleCard::Paint(double seconds, bool settled) const {
  Canvas canvas(width_, height_);
  const float w = static_cast<float>(width_), h = static_cast<float>(height_), unit = h / 720.0f;
  canvas.VerticalGradient(kSkyTop, kSkyBottom);
  Stars(canvas, seconds);
  // The moon is fully up at 80% of the duration, having climbed from 0.42 to 0.16 of the height.
  const float rise = settled ? 1 : Ramp(seconds, 0, duration_ * 0.8);
  const glm::vec2 moon{w * 0.91f, h * (0.42f - 0.26f * rise)};
  canvas.Glow(moon, 260 * unit, kMoonGlow, 1);
  canvas.Disc(moon, 60 * unit, 2.5f * unit, kMoon, 1);
  canvas.Box({0, h * 0.86f}, {w, h}, kSilhouette, 1);
  // Stays between 0.7 and 1. Multiplying two sines of different rates keeps the lamp from pulsing
  // evenly.
  const float flicker = 0.85f + 0.15f * static_cast<float>(std::sin(seconds * 11) * std::sin(seconds * 3.7));
  // Passes 0 at 35% and 1 at 60% of the duration, so in a 10 second video the figure crosses from
  // 3.5 s to 6 s. It needs no clamp, as House draws the figure only strictly between 0 and 1.
  const float figure = settled ? 0 : static_cast<float>((seconds - duration_ * 0.35) / (duration_ * 0.25));
  House(canvas, {w * 0.17f, h * 0.86f}, unit * 0.95f, flicker, figure);

  // The starts at 0.4 here and 4.5 for the button are repeated in kChimes in Soundtrack.cpp;
  // change them together or the chimes drift off the picture. These times are absolute and do not
  // scale with the duration.
  const float titleIn = settled ? 1 : Ramp(seconds, 0.4, 2.0);
  // The title slides up by 40 units while it fades in.
  const glm::vec2 centre{w * 0.63f, h * 0.36f + (1 - titleIn) * 40 * unit};
  canvas.Stamp(title_, centre, kTitle, titleIn);
  canvas.Stamp(tagline_, {w * 0.63f, h * 0.52f}, kTitle * 0.85f, settled ? 1 : Ramp(seconds, 2.5, 3.5));
  const float callIn = settled ? 1 : Ramp(seconds, 4.5, 5.5);
  const glm::vec2 button{w * 0.63f, h * 0.68f};
  // Measured from the rendered text plus padding, so the button follows the size of its label.
  const glm::vec2 half{static_cast<float>(call_.width) * 0.5f + 36 * unit,
                       static_cast<float>(call_.height) * 0.5f + 14 * unit};
  canvas.Box(button - half, button + half, kAccent, callIn);
  canvas.Stamp(call_, button, kSilhouette, callIn);

  if (!settled) {
    const float share = static_cast<float>(std::clamp(seconds / duration_, 0.0, 1.0));
    canvas.Box({0, h - 6 * unit}, {w * share, h}, kAccent, 0.9f);
  }
  return canvas.picture();
}

engine::Picture TitleCard::Frame(double seconds) const { return Paint(seconds, false); }

// With the time fixed at 0, the stars and the lamp, which still read it, come out the same in each
// still.
engine::Picture TitleCard::Still() const { return Paint(0, true); }

engine::Picture BannerStill(engine::TextRaster& text, int width, int height) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  canvas.VerticalGradient(kSkyTop, kSkyBottom);
  Stars(canvas, 0);
  // Decides between stacked and side-by-side layouts: 300 x 250 is tall, as 250 exceeds 150, while
  // 320 x 50 is not. The unit is 1 at a height of 250 or 50 respectively.
  const bool tall = h > w * 0.5f;
  const float unit = tall ? h / 250.0f : h / 50.0f;
  const glm::vec2 moon = tall ? glm::vec2{w * 0.8f, h * 0.16f} : glm::vec2{h * 0.5f, h * 0.5f};
  canvas.Glow(moon, 30 * unit, kMoonGlow, 1);
  canvas.Disc(moon, (tall ? 16 : 14) * unit, 1.5f, kMoon, 1);
  const engine::Picture title = text.Render("Hideaway", static_cast<int>(std::lround((tall ? 44 : 22) * unit)), true,
                                            engine::Text::Align::Center, width);
  const engine::Picture call = text.Render("Play free", static_cast<int>(std::lround((tall ? 20 : 13) * unit)), true,
                                           engine::Text::Align::Center, width);
  const glm::vec2 titleAt = tall ? glm::vec2{w * 0.5f, h * 0.42f} : glm::vec2{w * 0.45f, h * 0.5f};
  // In the wide layout the button hangs from the right edge, so extra width opens up between it
  // and the title.
  const glm::vec2 callAt = tall ? glm::vec2{w * 0.5f, h * 0.82f} : glm::vec2{w - 48 * unit, h * 0.5f};
  if (tall) canvas.Box({0, h * 0.64f}, {w, h}, kSilhouette, 1);
  canvas.Stamp(title, titleAt, kTitle, 1);
  const glm::vec2 half{static_cast<float>(call.width) * 0.5f + 8 * unit,
                       static_cast<float>(call.height) * 0.5f + 3 * unit};
  canvas.Box(callAt - half, callAt + half, kAccent, 1);
  canvas.Stamp(call, callAt, kSilhouette, 1);
  return canvas.picture();
}

}  // namespace creatives
