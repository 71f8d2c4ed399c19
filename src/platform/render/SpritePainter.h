#pragma once
// Paints the picture a sprite names, from its name and colours: rounded boxes for buttons and
// panels, discs, stars, the coin, the gift, the lock, sound icons, the loading cone, the
// crosshair and the backgrounds. Pictures are generated, never loaded.

#include "platform/render/Picture.h"
#include "platform/ui/Sprite.h"

namespace engine {

struct SpritePicture {
  Picture picture;
  // Texels kept unstretched at each edge (rounded corners); 0 for a picture that stretches whole.
  int border = 0;
};

SpritePicture PaintSprite(const Sprite& sprite);

}  // namespace engine
