#pragma once
// The renderer on OpenGL 3.3 core (through libepoxy), into the window's context.

#include <filesystem>
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/light/LightCache.h"
#include "platform/window/Window.h"

namespace engine {

// The window's OpenGL context must be current. Throws std::runtime_error when the canvases'
// shaders or the fonts cannot be loaded. The 3D view's shaders and the surface textures (read
// from `textureDir`; without them the world draws in plain colours, with a warning in the log)
// are made on the first frame that shows it. The areas' baked light is read from the shipped copy
// when current, else kept in the player's cache (both empty: baked afresh each run).
std::unique_ptr<Renderer> MakeGlRenderer(Engine& engine, Window& window, const std::filesystem::path& textureDir = {},
                                         const light::LightCacheFolders& lightCache = {});

}  // namespace engine
