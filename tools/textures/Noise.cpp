/*
 * Derives repeatable noise from a stateless integer hash of lattice points, so a texel's value
 * depends on its coordinates and seed and not on evaluation order. Lattice indices are wrapped to
 * the period before hashing, which is what makes the results tile. Value noise blends hashed
 * corners, the fractal sum layers it, and the cellular noise uses the same hash to place its
 * points.
 */
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace textures {

namespace {

// The % operator keeps the sign of its left side, so -1 with period 8 needs the second step to
// become 7.
int Wrap(int i, int period) { return ((i % period) + period) % period; }
float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // 24 bits fit a float exactly, so the result cannot round up to 1.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

float ValueNoise(float u, float v, int periodU, int periodV, std::uint32_t seed) {
  const float x = u * static_cast<float>(periodU), y = v * static_cast<float>(periodV);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
  const auto at = [&](int i, int j) { return Hash(Wrap(x0 + i, periodU), Wrap(y0 + j, periodV), seed); };
  const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
  const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
  return top + (bottom - top) * fy;
}

float Fbm(float u, float v, int periodU, int periodV, int octaves, std::uint32_t seed) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    // Doubling an integer period keeps each octave tileable.
    sum += ValueNoise(u, v, periodU << octave, periodV << octave, seed + static_cast<std::uint32_t>(octave) * 101u) *
           weight;
    total += weight;
    weight *= 0.5f;
  }
  return sum / total;
}

Cell Worley(float u, float v, int period, std::uint32_t seed) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  // Above any distance the 3 × 3 search can produce, which stays below 3.
  float nearest = 9, second = 9, id = 0;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      // Hash the wrapped cell but place the point in the unwrapped one: both sides of the seam
      // then see the same point at the right distance.
      const int wx = Wrap(cx + i, period), wy = Wrap(cy + j, period);
      const float px = static_cast<float>(cx + i) + Hash(wx, wy, seed);
      const float py = static_cast<float>(cy + j) + Hash(wx, wy, seed + 7u);
      const float d = std::hypot(px - x, py - y);
      if (d < nearest) {
        second = nearest;
        nearest = d;
        id = Hash(wx, wy, seed + 13u);
      } else {
        second = std::min(second, d);
      }
    }
  return {nearest, second - nearest, id};
}

}  // namespace textures
