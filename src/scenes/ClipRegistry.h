#pragma once

#include "platform/core/Engine.h"
#include "scenes/Content.h"

// The clip registry every scene that plays sounds carries.
void AddClipRegistry(engine::Engine& engine, const ClipSet& clips);
