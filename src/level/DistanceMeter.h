#pragma once
// The HUD meter of levels 5 to 7: whole metres from the player to the level's current target.

#include <cstddef>
#include <string>

#include "platform/ui/Image.h"

namespace distancemeter {

// "12m" for 12.7: the distance truncated toward zero, in the default number form, then "m".
std::string Reading(float distance);

// Writes the reading for object k of the level's usable objects into the text on the meter's first
// child. Without a player, target or text there is nothing to measure or show, and nothing changes
// (quietly: this runs every frame).
void Show(engine::Image* meter, int level, std::size_t k);

}  // namespace distancemeter
