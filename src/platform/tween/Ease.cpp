/*
 * Maps tween progress to eased progress by plain formulas, without state. The bounce variants all
 * reuse OutBounce, mirrored or halved. Input is not clamped here, so callers keep t within 0..1.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
float OutBounce(float t) {
  // The usual bounce: parabolas scaled by kBounce, breaking at multiples of 1/kSpan.
  constexpr float kBounce = 7.5625f, kSpan = 2.75f;
  if (t < 1 / kSpan) return kBounce * t * t;
  // The comma shifts t to the centre of this arc before the parabola uses it: t = 0.5 becomes
  // about -0.045, giving 0.0156 + 0.75 = 0.7656.
  if (t < 2 / kSpan) return t -= 1.5f / kSpan, kBounce * t * t + 0.75f;
  if (t < 2.5f / kSpan) return t -= 2.25f / kSpan, kBounce * t * t + 0.9375f;
  return t -= 2.625f / kSpan, kBounce * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half runs a whole bounce at double speed: t = 0.25 gives (1 - OutBounce(0.5)) / 2,
    // about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

}  // namespace engine
