#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

#include "platform/window/ErrorBox.h"

namespace engine {

namespace {

// A window system to show the box on: an X11 or a Wayland display named in the environment.
bool HasDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

void ShowErrorBox(const std::string& title, const std::string& message) {
  if (!HasDisplay()) return;
  if (::isatty(STDERR_FILENO)) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace engine
