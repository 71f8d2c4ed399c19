#pragma once
// The renderer on OpenGL 3.3 core (through libepoxy), into the window's context.

#include <filesystem>
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace engine {

// The window's OpenGL context must be current. Throws std::runtime_error when a shader or the
// fonts cannot be loaded. The surface textures are read from `textureDir`; without them the
// world draws in plain colours, with a warning in the log.
std::unique_ptr<Renderer> MakeGlRenderer(Engine& engine, Window& window, const std::filesystem::path& textureDir = {});

}  // namespace engine
