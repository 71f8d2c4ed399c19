#pragma once
// Tileable noise for the texture recipes: every function repeats over u, v in [0, 1), so a
// texture made from it joins its own copies without a seam.

#include <cstdint>

#include <glm/vec2.hpp>

namespace textures {

// A hash of a lattice point and a seed, in [0, 1).
float Hash(int x, int y, std::uint32_t seed);

// Value noise with `period` lattice cells across the tile, in [0, 1).
float ValueNoise(float u, float v, int periodU, int periodV, std::uint32_t seed);

// Octaves of value noise, each twice as fine and half as strong, in about [0, 1).
float Fbm(float u, float v, int periodU, int periodV, int octaves, std::uint32_t seed);

// The nearest of one jittered point per cell of a `period` grid: its distance (in cells) and
// an id of its cell in [0, 1).
struct Cell {
  float distance;
  float edge;  // second nearest minus nearest: 0 on the border between two cells
  float id;
};
Cell Worley(float u, float v, int period, std::uint32_t seed);

}  // namespace textures
