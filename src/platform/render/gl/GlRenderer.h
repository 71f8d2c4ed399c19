#pragma once
// The renderer on OpenGL 3.3 core (through libepoxy), into the window's context.

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace engine {

// The window's OpenGL context must be current. Throws std::runtime_error when a shader or the
// fonts cannot be loaded.
std::unique_ptr<Renderer> MakeGlRenderer(Engine& engine, Window& window);

}  // namespace engine
