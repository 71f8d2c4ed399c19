#pragma once
// Easing curves for tweens. Out-quad is the default.

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutSine, InBounce, OutBounce, InOutBounce };

// Maps progress 0..1 to eased progress (0 at 0, 1 at 1).
float Evaluate(Ease ease, float t);

}  // namespace engine
