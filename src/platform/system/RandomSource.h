#pragma once
// Random integers in a range; seeded by --seed for repeatable runs.

#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed) : engine_(seed) {}

  // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [min, max].
  float Range(float min, float max);

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
