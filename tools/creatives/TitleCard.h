#pragma once
// The game's own ad creative: a night title card. A house under a rising moon, one warm window
// where a figure passes, the title and two lines fading in, and a thin bar running along the
// bottom so every frame differs from the one before. The same recipe paints the stills: the
// full-screen one is the card at rest, the banners lay the same parts out side by side.

#include "platform/render/Picture.h"
#include "platform/render/ttf/TextRaster.h"

namespace creatives {

class TitleCard {
 public:
  TitleCard(engine::TextRaster& text, int width, int height, double durationSeconds);

  // The video's frame at `seconds` from its start.
  engine::Picture Frame(double seconds) const;
  // The card with everything shown and the moon up: an interstitial or app-open still.
  engine::Picture Still() const;

 private:
  engine::Picture Paint(double seconds, bool settled) const;

  int width_;
  int height_;
  double duration_;
  engine::Picture title_;
  engine::Picture tagline_;
  engine::Picture call_;
};

// A banner of `width` x `height`: the moon, the title and a "Play free" button.
engine::Picture BannerStill(engine::TextRaster& text, int width, int height);

}  // namespace creatives
