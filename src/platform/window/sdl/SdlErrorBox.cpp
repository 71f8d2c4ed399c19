#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/window/ErrorBox.h"

namespace engine {

namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

void ShowErrorBox(const std::string& title, const std::string& message) {
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return;
  if (::isatty(STDERR_FILENO)) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace engine
