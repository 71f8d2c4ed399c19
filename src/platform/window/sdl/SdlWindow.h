#pragma once
// The window on SDL2: an OpenGL 3.3 core context, keyboard, mouse, game controllers and touch.

#include <memory>

#include "platform/window/Window.h"

namespace engine {

// Throws WindowError with the reason when there is no display or no suitable OpenGL.
std::unique_ptr<Window> OpenSdlWindow(const WindowSettings& settings);

}  // namespace engine
