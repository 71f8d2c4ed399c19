#pragma once
// A canvas of its own over everything of its sorting order and below, kept across scene loads:
// where notices, captions and ads that outlive a screen are built.

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

// The root object: on the UI layer, the reference canvas's size, not destroyed on a load.
GameObject& CreateOverlayCanvas(Engine& engine, const std::string& name, int sortingOrder);

}  // namespace engine
