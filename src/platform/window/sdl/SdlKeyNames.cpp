/*
 * Translates SDL's key and mouse button codes into the controls' own names, one function for each
 * kind.
 */
#include "platform/window/sdl/SdlKeyNames.h"

#include <SDL_mouse.h>

namespace engine {

std::string KeyName(const SDL_Keysym& key) {
  const char* name = SDL_GetScancodeName(key.scancode);
  return name ? name : "";
}

MouseButtonId MouseButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_MIDDLE: return MouseButtonId::Middle;
    case SDL_BUTTON_RIGHT: return MouseButtonId::Right;
    case SDL_BUTTON_X1: return MouseButtonId::X1;
    case SDL_BUTTON_X2: return MouseButtonId::X2;
    // The left button lands here, as does any number not listed above.
    default: return MouseButtonId::Left;
  }
}

}  // namespace engine
