#pragma once
// SDL key codes by their names in the game's keyboard mapping.

#include <SDL_keycode.h>

#include <string>

namespace engine {

// Empty for a key the game does not use.
std::string KeyName(SDL_Keycode key);

}  // namespace engine
