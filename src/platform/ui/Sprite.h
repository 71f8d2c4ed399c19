#pragma once
// A picture an image can show. Pictures are generated, never hand-made: a sprite names its picture
// and carries the colours and the painter (SpritePainter.h) that paint it, or holds a picture drawn
// at run time (a rendered view of the world), or one that keeps changing (a video ad's frames).

#include <memory>
#include <string>

#include "platform/ui/Color.h"

namespace engine {

struct MovingPicture;
struct Picture;
struct Sprite;
struct SpritePicture;
// Null paints the plain rounded box.
using SpritePaint = SpritePicture (*)(const Sprite&);

struct Sprite {
  std::string name;
  Color primary = colors::white;
  Color secondary = colors::black;
  SpritePaint paint = nullptr;
  // Shown instead of the painted picture once set; never changed after (drawers keep it by address).
  std::shared_ptr<const Picture> picture = nullptr;
  // Shown instead of both while set: a picture that changes from frame to frame (a video).
  std::shared_ptr<const MovingPicture> moving = nullptr;
};

}  // namespace engine
