#pragma once
// A picture an image can show. Pictures are generated, never hand-made: a sprite names its picture
// and carries the colours and the painter (SpritePainter.h) that paint it.

#include <string>

#include "platform/ui/Color.h"

namespace engine {

struct Sprite;
struct SpritePicture;
// Null paints the plain rounded box.
using SpritePaint = SpritePicture (*)(const Sprite&);

struct Sprite {
  std::string name;
  Color primary = colors::white;
  Color secondary = colors::black;
  SpritePaint paint = nullptr;
};

}  // namespace engine
