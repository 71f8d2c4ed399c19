#pragma once
// The game's icon, drawn from shapes: a house at night under a crescent moon, one window lit.
// Colours are straight (not premultiplied) RGBA in 0..1.

#include <array>
#include <cstdint>
#include <vector>

namespace icons {

using Rgba = std::array<float, 4>;

// The icon's colour at (x, y) in 0..1, y pointing down.
Rgba Sample(float x, float y);

// A size × size picture, each pixel averaged over a grid of samples so small sizes stay smooth.
std::vector<std::uint8_t> Paint(int size);

}  // namespace icons
