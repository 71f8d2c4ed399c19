#pragma once
// A picture an image can show. Pictures are generated, never hand-made: a sprite names its picture
// and carries the colours the generator paints it with.

#include <string>

#include "platform/ui/Color.h"

namespace engine {

struct Sprite {
  std::string name;
  Color primary = colors::white;
  Color secondary = colors::black;
};

}  // namespace engine
