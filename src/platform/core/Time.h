#pragma once
// Frame time: scaled game time, unscaled time and the global time scale.

#include <cstdint>

namespace engine {

struct Time {
  double time = 0;               // scaled seconds since start
  double unscaledTime = 0;       // real seconds of frames since start
  double deltaTime = 0;          // this frame, scaled
  double unscaledDeltaTime = 0;  // this frame, unscaled
  double timeScale = 1;
  std::int64_t frameCount = 0;
};

}  // namespace engine
