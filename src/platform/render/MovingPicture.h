#pragma once
// A picture that changes while it is on screen (a video's frames). Whoever plays it puts each new
// frame in on the main thread; drawers upload it again when the serial has moved on.

#include <cstdint>
#include <utility>

#include "platform/render/Picture.h"

namespace engine {

struct MovingPicture {
  Picture frame;
  std::uint64_t serial = 0;  // frames put in so far

  void Show(Picture next) {
    frame = std::move(next);
    ++serial;
  }
};

}  // namespace engine
