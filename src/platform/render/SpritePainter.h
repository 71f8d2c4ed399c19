#pragma once
// Paints the picture of a sprite from its colours: by the painter the sprite names (the game
// brings its own: the coin, the stars, sound icons ...), else as the plain rounded box of buttons
// and bars. Pictures are generated, never loaded. Below, the engine's painters for the shapes any
// interface has: boxes, flat fills, gradients, bars and discs.

#include "platform/render/Picture.h"
#include "platform/ui/Sprite.h"

namespace engine {

struct SpritePicture {
  Picture picture;
  // Texels kept unstretched at each edge (rounded corners); 0 for a picture that stretches whole.
  int border = 0;
};

SpritePicture PaintSprite(const Sprite& sprite);

// A rounded box with a rim, lighter at the top: buttons, panels, bars.
SpritePicture PaintBox(const Sprite& sprite, float radius, float rim);
SpritePicture PaintFlat(const Sprite& sprite);
// The secondary colour glows at the top, the primary fills the lower part; darker edges.
SpritePicture PaintGradient(const Sprite& sprite);
// From the secondary colour at the top to the primary below.
SpritePicture PaintBar(const Sprite& sprite);
// A disc inside a ring of the secondary colour `ring` texels wide.
SpritePicture PaintRound(const Sprite& sprite, float ring);

}  // namespace engine
