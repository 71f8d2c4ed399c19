#pragma once
// The HUD's objective line: every change goes through here so the trace sees it.

#include <string>

#include "platform/core/Engine.h"

namespace objective {

// Hands `text` to the HUD's objective line through the controller's hooks and reports it; without
// a controller or a HUD it only reports.
void Set(engine::Engine& engine, const std::string& text);

}  // namespace objective
