#pragma once
// The GLSL of the 3D view, assembled per quality preset: the features a preset draws are
// switched on by #defines ahead of one source, so the presets cannot drift apart.

#include <string>

#include "platform/render/Quality.h"

namespace engine::gl {

// Whether a preset lights the lights that move or flicker per pixel: only High, since on a software
// rasteriser the pixel's own lights double a Medium frame.
constexpr bool PixelLightsOn(Quality quality) { return quality == Quality::High; }

// `linearTarget`: the view goes into the glow's half-float target, tone mapped only at the end.
// `torch`: a hand-held torch's cone is lit per pixel (any preset); a view without one draws with
// the shaders that leave it out, so a torch costs nothing until one shines.
std::string MeshVertexSource(Quality quality, bool torch = false);
std::string MeshFragmentSource(Quality quality, bool linearTarget, bool torch = false);
std::string SkyVertexSource();
std::string SkyFragmentSource(Quality quality, bool linearTarget);
// The tone map, vignette and grain of a preset, for the pass that finishes a linear view.
std::string FinishSource(Quality quality);

}  // namespace engine::gl
