#pragma once
// The HUD's way-finding: the use prompt beside the crosshair and the line a useless tap gets,
// under the main panel, with the behaviour that drives them listening to the use button.

#include "platform/core/Engine.h"
#include "scenes/Content.h"

namespace hud {

inline constexpr const char* kUsePrompt = "Canvas/MainPanel/UsePrompt";
inline constexpr const char* kTriedLine = "Canvas/MainPanel/TriedLine";

void AddUsePrompt(engine::Engine& e, const WorldClipSet& clips);

}  // namespace hud
