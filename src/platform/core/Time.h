#pragma once
// Frame time: scaled game time, unscaled time and the global time scale. The game's clocks stand
// still while a full-screen cover (an ad) is over the game; the real clock never does.

#include <cstdint>

namespace engine {

// Frame times are sums of 1/60 s steps and drift off exact values; a wait, clip, tween or timeline
// of 2 s must still end on the frame that reads 2 s, so comparisons of frame times allow this much.
inline constexpr double kTimeEpsilon = 1e-9;

struct Time {
  double time = 0;               // scaled seconds since start
  double unscaledTime = 0;       // real seconds of frames since start
  double deltaTime = 0;          // this frame, scaled
  double unscaledDeltaTime = 0;  // this frame, unscaled
  double timeScale = 1;
  double realTime = 0;       // real seconds of frames since start, covered or not
  double realDeltaTime = 0;  // this frame, real: what a cover over the game counts in
  std::int64_t frameCount = 0;
};

}  // namespace engine
