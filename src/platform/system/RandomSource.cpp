#include "platform/system/RandomSource.h"

#include <algorithm>

namespace engine {

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float RandomSource::Range(float min, float max) {
  if (!(min < max)) return min;  // also catches NaN
  // Drawn in double: max - min can overflow a float, and rounding back may land on max, which is allowed.
  const double value = std::uniform_real_distribution<double>(min, max)(engine_);
  return std::clamp(static_cast<float>(value), min, max);
}

}  // namespace engine
