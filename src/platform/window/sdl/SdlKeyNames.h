#pragma once
// SDL's keyboard and mouse events by the names the controls go by (platform/input/KeyNames.h).

#include <SDL_keyboard.h>

#include <string>

#include "platform/input/Controls.h"

namespace engine {

// A key by where it sits, whatever the layout prints on it; empty for a key SDL cannot name.
std::string KeyName(const SDL_Keysym& key);

MouseButtonId MouseButtonOf(Uint8 sdlButton);

}  // namespace engine
