#pragma once
// The GLSL of the 3D view, assembled per quality preset: the features a preset draws are
// switched on by #defines ahead of one source, so the presets cannot drift apart.

#include <string>

#include "platform/render/Quality.h"

namespace engine::gl {

std::string MeshVertexSource(Quality quality);
std::string MeshFragmentSource(Quality quality);
std::string SkyVertexSource();
std::string SkyFragmentSource(Quality quality);

}  // namespace engine::gl
