/*
 * Maps SDL key codes to the names passed to the controls; both enter keys share one name.
 */
#include "platform/window/sdl/SdlKeyNames.h"

namespace engine {

std::string KeyName(SDL_Keycode key) {
  // Letter codes are contiguous, so the offset picks the character: SDLK_c is 2 past SDLK_a,
  // giving "c".
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
  switch (key) {
    case SDLK_ESCAPE: return "escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "enter";
    case SDLK_SPACE: return "space";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_TAB: return "tab";
    case SDLK_BACKSPACE: return "backspace";
    default: return {};
  }
}

}  // namespace engine
