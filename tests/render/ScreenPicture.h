#pragma once
// A saved screenshot, read back with stb, and the colour checks the rendered-run tests make on it.

#include <filesystem>
#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Picture.h"

namespace render_test {

using Rgb = glm::ivec3;
using PixelTest = std::function<bool(Rgb)>;

// Empty picture when the file is missing or not a PNG.
using engine::LoadPng;
Rgb PixelAt(const engine::Picture& picture, int x, int y);
// Pixels passing `test` in the box [min, max) of window pixels.
int CountPixels(const engine::Picture& picture, glm::ivec2 min, glm::ivec2 max, const PixelTest& test);
// Distinct colours, counted coarsely (4 bits a channel): a blank or single-colour frame has 1.
int ColourVariety(const engine::Picture& picture);
// Whether the 3D view reaches the window's far edges: a view drawn smaller than the window (as a
// software rasteriser draws it) must come out stretched over all of it.
bool ViewFillsTheWindow(const engine::Picture& picture);

// Where a point of the 1920×1080 reference canvas (centre origin, y up) lands in a 1280×720 window.
glm::ivec2 CanvasPoint(float x, float y);

// Within `tolerance` of the colour on every channel.
PixelTest Near(Rgb colour, int tolerance);
bool Red(Rgb c);
bool White(Rgb c);

}  // namespace render_test
